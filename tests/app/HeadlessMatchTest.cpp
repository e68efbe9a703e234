// Whole matches, headless and seeded, as the runner plays them: the invariants every match keeps.
#include "TestFiles.h"

#include "app/GameSession.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/match/DeathMatchAgent.h"
#include "game/services/AnalyticsManager.h"
#include "game/units/DMToy.h"
#include "game/units/SnakeHead.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace PR = Talvik::PondRush;

namespace {

// A store file in a fresh folder of this test run, removed when the run ends.
std::string TempStore(const std::string& name) {
    static const testfiles::TempDir dir("pond-headless");
    return dir.File(name);
}

// Checks, after every physics tick, that power stays at least 1 and every toy is either free in
// the idle list or in exactly one tail (its owner's).
class InvariantChecker final : public engine::WorldSystem {
public:
    explicit InvariantChecker(pond::GameAssets& assets) : _assets(assets) {}

    void AfterPhysicsTick() override {
        ++ticks;
        const auto& agents = _assets.dmController.GetAgents();
        for (const auto& [id, agent] : agents)
            if (agent->GetPower() < 1) ++powerBelowOne;
        const auto& idle = _assets.toys.GetIdleToys();
        std::set<const engine::Transform*> idleSet(idle.begin(), idle.end());
        if (idleSet.size() != idle.size()) ++duplicateIdle;
        std::map<const engine::Transform*, int> tailCount;
        for (const auto& [id, agent] : agents) {
            if (const auto* tail = _assets.toys.GetTailToys(id)) {
                std::set<const engine::Transform*> own(tail->begin(), tail->end());
                if (own.size() != tail->size()) ++duplicateInOneTail;
                for (const engine::Transform* t : own) ++tailCount[t];
            }
        }
        for (const auto& [toy, count] : tailCount) {
            if (count > 1) ++toyInTwoTails;
            if (idleSet.count(toy) != 0) ++toyFreeAndOwned;
        }
        for (const engine::Transform* t : idle) {
            auto* toy = t->gameObject().GetComponent<PR::DMToy>();
            if (toy != nullptr && !toy->IsFree()) ++ownedToyInIdleList;
        }
    }

    int ticks = 0;
    int powerBelowOne = 0;
    int duplicateIdle = 0;
    int toyInTwoTails = 0;
    int duplicateInOneTail = 0;
    int toyFreeAndOwned = 0;
    int ownedToyInIdleList = 0;

private:
    pond::GameAssets& _assets;
};

struct Played {
    std::vector<pond::MatchReport> reports;
    std::vector<std::vector<int>> places; // every agent's place, per match
    std::vector<int> analyticsLevelTimes;  // the time spent the analytics reported, per match
};

Played PlayMatches(std::uint64_t seed, int matches, const std::string& store) {
    engine::LogCapture quiet; // the game's own log lines are not under test here
    pond::AppOptions options;
    options.seed = seed;
    options.storePath = store;
    pond::GameSession session(options, true);
    InvariantChecker checker(session.assets());
    session.world().AddSystem(checker);
    Played out;
    session.hooks().autopilotLookTime = 0.0f;
    session.hooks().alignReloadToPhysics = true;
    session.hooks().onMatchSettled = [&](const pond::MatchReport& r) {
        out.reports.push_back(r);
        out.analyticsLevelTimes.push_back(Talvik::AnalyticsManager::levelTime());
        std::vector<int> places;
        for (const auto& [id, stats] : session.assets().statistics.GetBattleStats()) places.push_back(stats.place);
        out.places.push_back(places);
    };
    session.Start();
    for (int frame = 0; frame < 60 * 60 * 10 && static_cast<int>(out.reports.size()) < matches; ++frame)
        session.world().Step(1.0f / 60.0f);
    session.world().RemoveSystem(checker);
    EXPECT_GT(checker.ticks, 0);
    EXPECT_EQ(checker.powerBelowOne, 0);
    EXPECT_EQ(checker.duplicateIdle, 0);
    EXPECT_EQ(checker.toyInTwoTails, 0);
    EXPECT_EQ(checker.duplicateInOneTail, 0);
    EXPECT_EQ(checker.toyFreeAndOwned, 0);
    EXPECT_EQ(checker.ownedToyInIdleList, 0);
    return out;
}

} // namespace

TEST(HeadlessMatch, SeededMatchesKeepTheRules) {
    const Played played = PlayMatches(11, 3, TempStore("rules.db"));
    ASSERT_EQ(played.reports.size(), 3u);
    for (std::size_t m = 0; m < played.reports.size(); ++m) {
        const pond::MatchReport& r = played.reports[m];
        SCOPED_TRACE("match " + std::to_string(m + 1));
        EXPECT_EQ(r.endCount, 1);
        EXPECT_TRUE(r.end == "player_killed" || r.end == "last_alive" || r.end == "clock") << r.end;
        EXPECT_GE(r.units, 2);
        EXPECT_GE(r.power, 1);
        // Every place handed out is unique and within 1..units. When the player dies, bots still
        // alive have no place yet; the clock and the last survivor rank everyone.
        std::vector<int> places = played.places[m];
        ASSERT_EQ(static_cast<int>(places.size()), r.units);
        std::sort(places.begin(), places.end());
        std::vector<int> given;
        for (int p : places)
            if (p != 0) given.push_back(p);
        EXPECT_TRUE(std::adjacent_find(given.begin(), given.end()) == given.end()) << "a place was given twice";
        for (int p : given) {
            EXPECT_GE(p, 1);
            EXPECT_LE(p, r.units);
        }
        EXPECT_GE(r.settlement.place, 1);
        if (r.end != "player_killed") {
            ASSERT_EQ(given.size(), places.size());
            for (int i = 0; i < r.units; ++i) EXPECT_EQ(given[static_cast<std::size_t>(i)], i + 1);
        } else {
            // The player and everyone who died before it are ranked from the bottom.
            for (std::size_t i = 0; i < given.size(); ++i) EXPECT_EQ(given[i], r.units - static_cast<int>(given.size()) + 1 + static_cast<int>(i));
        }
        // How the match ended agrees with the player's place.
        if (r.end == "last_alive") {
            EXPECT_EQ(r.settlement.place, 1);
        }
        if (r.end == "player_killed") {
            EXPECT_GT(r.settlement.place, 1);
        }
        EXPECT_EQ(r.settlement.win, r.settlement.place <= 3);
        EXPECT_LE(r.durationSeconds, 120.5);
        // The analytics hear the match's own length, not the few real seconds a headless run takes.
        EXPECT_NEAR(played.analyticsLevelTimes[m], r.durationSeconds, 1.0);
    }
}

TEST(HeadlessMatch, SameSeedSameMatchesAndTheProfileCarriesOn) {
    const Played a = PlayMatches(5, 2, TempStore("a.db"));
    const Played b = PlayMatches(5, 2, TempStore("b.db"));
    ASSERT_EQ(a.reports.size(), b.reports.size());
    for (std::size_t i = 0; i < a.reports.size(); ++i) {
        EXPECT_EQ(a.reports[i].end, b.reports[i].end);
        EXPECT_EQ(a.reports[i].settlement.place, b.reports[i].settlement.place);
        EXPECT_EQ(a.reports[i].power, b.reports[i].power);
        EXPECT_DOUBLE_EQ(a.reports[i].durationSeconds, b.reports[i].durationSeconds);
        EXPECT_EQ(a.reports[i].settlement.leaderboardPlaceAfter, b.reports[i].settlement.leaderboardPlaceAfter);
    }
    // A second run on the same store starts from the stored profile.
    const std::string store = TempStore("carry.db");
    const Played first = PlayMatches(3, 2, store);
    const Played second = PlayMatches(3, 1, store);
    ASSERT_EQ(first.reports.size(), 2u);
    ASSERT_EQ(second.reports.size(), 1u);
    int wins = 0;
    for (const auto& r : first.reports) wins += r.settlement.win ? 1 : 0;
    EXPECT_EQ(second.reports[0].settlement.winCounterBefore, 1 + wins);
    EXPECT_EQ(second.reports[0].settlement.leaderboardPlaceBefore, first.reports[1].settlement.leaderboardPlaceAfter);
}
