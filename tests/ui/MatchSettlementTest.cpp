// Settling a finished match into the profile: win for places 1 to 3, the level counter, the
// leaderboard place, and the coins paid afterwards.
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/match/DeathMatchAgent.h"
#include "game/match/DeathMatchGameStatistics.h"
#include "game/profile/LeaderboardPlaceDelta.h"
#include "game/profile/PlayerData.h"
#include "game/ui/MatchSettlement.h"

#include <gtest/gtest.h>

#include <limits>

namespace PR = Talvik::PondRush;

namespace {

// Statistics of a finished match with `units` agents in which the player (id 0) got `place`
// and last had `power` (0: its power never changed).
struct FinishedMatch {
    engine::World world{3};
    PR::DeathMatchGameStatistics statistics;
    std::vector<PR::DeathMatchAgent*> agents;

    FinishedMatch(int units, int place, int power) {
        statistics.OnAwake();
        for (int id = 0; id < units; ++id) {
            auto& agent = world.CreateObject("Unit").AddComponent<PR::DeathMatchAgent>();
            agent.SetAgentId(id);
            statistics.RegisterAgent(agent);
            agents.push_back(&agent);
        }
        // Places are handed out from the bottom: bots die first until the player's place comes up.
        for (int p = units; p > place; --p) statistics.OnLose(*agents[static_cast<std::size_t>(p - 1)], true);
        if (power > 0) {
            // The record keeps the power at the last change; an agent without a power component reads 1.
            statistics.OnPowerChange(*agents[0]);
        }
        if (place > 1) {
            statistics.OnLose(*agents[0], false);
        } else {
            for (int p = 2; p <= units; ++p) statistics.OnLose(*agents[static_cast<std::size_t>(p - 1)], true);
            statistics.OnLastAlive();
        }
    }
};

Talvik::LeaderboardPlaceDelta Deltas() {
    Talvik::LeaderboardPlaceDelta d;
    d.defaultPlace = 10000;
    d.deltas = {{300, 301}, {200, 201}, {100, 101}, {-50, -49}};
    return d;
}

} // namespace

TEST(MatchSettlement, PlacesOneToThreeWinAndEveryMatchAdvancesTheLevel) {
    struct Case {
        int place;
        bool win;
        int placeDelta;
    };
    const Case cases[] = {{1, true, 300}, {2, true, 200}, {3, true, 100}, {4, false, -50}, {6, false, -50}};
    for (const Case& c : cases) {
        SCOPED_TRACE("place " + std::to_string(c.place));
        engine::MemoryStore store;
        Talvik::PlayerData profile(store);
        auto deltas = Deltas();
        profile.placeDelta = &deltas;
        profile.LoadData();
        const int winsBefore = profile.CurrentWin();
        const int levelBefore = profile.CurrentLevel();
        const int placeBefore = profile.CurrentPlace();
        FinishedMatch match(6, c.place, 1);
        engine::Random random(1);
        const auto s = PR::MatchSettlement::Settle(profile, match.statistics, deltas, random);
        EXPECT_EQ(s.place, c.place);
        EXPECT_EQ(s.win, c.win);
        EXPECT_EQ(profile.CurrentWin(), winsBefore + (c.win ? 1 : 0));
        EXPECT_EQ(profile.CurrentLevel(), levelBefore + 1);
        EXPECT_EQ(s.leaderboardPlaceBefore, placeBefore);
        EXPECT_EQ(s.leaderboardPlaceDelta, c.placeDelta);
        EXPECT_EQ(profile.CurrentPlace(), placeBefore - c.placeDelta);
        // Committed before the coins are paid: a restart here keeps the match counted.
        store.DiscardUnsaved();
        Talvik::PlayerData reloaded(store);
        reloaded.placeDelta = &deltas;
        reloaded.LoadData();
        EXPECT_EQ(reloaded.CurrentWin(), profile.CurrentWin());
        EXPECT_EQ(reloaded.CurrentLevel(), profile.CurrentLevel());
        EXPECT_EQ(reloaded.CurrentPlace(), profile.CurrentPlace());
    }
}

TEST(MatchSettlement, PaysThePowerTimesTheMultiplier) {
    struct Case {
        int power;
        int multiplier;
        int paid;
    };
    // An agent without a power component reads power 1; 0 means the power never changed.
    const Case cases[] = {{1, 1, 1}, {1, 5, 5}, {0, 1, 0}, {1, 0, 1}};
    for (const Case& c : cases) {
        engine::MemoryStore store;
        Talvik::PlayerData profile(store);
        auto deltas = Deltas();
        profile.placeDelta = &deltas;
        profile.LoadData();
        const int coinsBefore = profile.Coins();
        FinishedMatch match(4, 2, c.power);
        engine::Random random(1);
        const auto s = PR::MatchSettlement::Settle(profile, match.statistics, deltas, random);
        EXPECT_EQ(s.rewardCoins, c.power);
        s.PayReward(profile, c.multiplier);
        EXPECT_EQ(profile.Coins(), coinsBefore + c.paid) << "power " << c.power << " x" << c.multiplier;
    }
}

TEST(MatchSettlement, LeaderboardPlaceNeverGoesAboveFirst) {
    engine::MemoryStore store;
    Talvik::PlayerData profile(store);
    auto deltas = Deltas();
    profile.placeDelta = &deltas;
    profile.LoadData();
    profile.SetCurrentPlace(120);
    FinishedMatch match(4, 1, 1);
    engine::Random random(1);
    const auto s = PR::MatchSettlement::Settle(profile, match.statistics, deltas, random);
    EXPECT_EQ(s.leaderboardPlaceAfter, 1);
    EXPECT_EQ(profile.CurrentPlace(), 1);
}

TEST(MatchSettlement, NoRecordOfThePlayerCountsAsALoss) {
    engine::MemoryStore store;
    Talvik::PlayerData profile(store);
    auto deltas = Deltas();
    profile.placeDelta = &deltas;
    profile.LoadData();
    PR::DeathMatchGameStatistics empty;
    engine::Random random(1);
    const int winsBefore = profile.CurrentWin();
    const auto s = PR::MatchSettlement::Settle(profile, empty, deltas, random);
    EXPECT_FALSE(s.win);
    EXPECT_EQ(s.rewardCoins, 0);
    EXPECT_EQ(profile.CurrentWin(), winsBefore);
}

// The settlement and the payment are one commit each; between them the coins are owed in the store, so
// a game that ends there (at any write) pays them at its next start and never twice.
TEST(MatchSettlement, SettlementAndPaymentAreOneCommitEachAndAnUnpaidRewardIsPaidAtTheNextStart) {
    engine::MemoryStore store;
    auto deltas = Deltas();
    Talvik::PlayerData profile(store);
    profile.placeDelta = &deltas;
    profile.LoadData();
    profile.AddCoins(10, true);
    FinishedMatch match(4, 2, 1);
    engine::Random random(1);

    const int savesBefore = store.saveCount();
    const int durableBefore = store.durableSaveCount();
    const auto s = PR::MatchSettlement::Settle(profile, match.statistics, deltas, random);
    EXPECT_EQ(store.saveCount(), savesBefore + 1);
    EXPECT_EQ(store.durableSaveCount(), durableBefore + 1) << "the settlement waits for the disk";
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetInt("pending_reward_coins"), s.rewardCoins);

    // Killed before the payment: the next start pays the debt, once.
    engine::MemoryStore copy = store;
    Talvik::PlayerData restarted(copy);
    restarted.placeDelta = &deltas;
    restarted.LoadData();
    EXPECT_EQ(restarted.Coins(), 10 + s.rewardCoins);
    EXPECT_FALSE(copy.HasKey("pending_reward_coins"));
    EXPECT_FALSE(copy.HasUnsavedChanges());
    restarted.LoadData();
    EXPECT_EQ(restarted.Coins(), 10 + s.rewardCoins);

    // Paid normally: one more commit, the debt gone with it.
    s.PayReward(profile, 3);
    EXPECT_EQ(store.saveCount(), savesBefore + 2);
    EXPECT_EQ(store.durableSaveCount(), durableBefore + 1) << "the payment does not: the debt is on the disk";
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_FALSE(store.HasKey("pending_reward_coins"));
    EXPECT_EQ(profile.Coins(), 10 + 3 * s.rewardCoins);
}

TEST(MatchSettlement, ExtremeStoredCountersAreClampedBeforeTheyCanOverflow) {
    engine::MemoryStore store;
    store.SetInt("current_lvl", std::numeric_limits<int>::max());
    store.SetInt("current_win", std::numeric_limits<int>::min());
    store.SetInt("place", std::numeric_limits<int>::min());
    auto deltas = Deltas();
    Talvik::PlayerData profile(store);
    profile.placeDelta = &deltas;
    profile.LoadData();
    EXPECT_EQ(profile.CurrentWin(), 1);
    EXPECT_EQ(profile.CurrentPlace(), 1);
    FinishedMatch match(4, 4, 1);
    engine::Random random(1);
    PR::MatchSettlement::Settle(profile, match.statistics, deltas, random);
    EXPECT_GT(profile.CurrentLevel(), 1);
    EXPECT_GE(profile.CurrentPlace(), 1);
}
