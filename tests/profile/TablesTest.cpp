/*
 * Checks the tables behind a player's progress: upgrade levels, unit prices, leaderboard movement
 * per match place and the pool of nicks. The tests build a table in code or parse a short JSON
 * text, then query it; text that breaks a table's rules has to raise engine::ContentError. A
 * missing upgrades file takes another path, where Load logs an error and returns an empty table
 * that can still be queried. The final test loads the shipped content and checks how its values
 * relate. Random draws use fixed seeds, so a run can be repeated.
 */
#include "ProfileTestSupport.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/profile/NicksCollection.h"

#include <gtest/gtest.h>

#include <map>

using namespace Talvik;

namespace {

// The name given here is what the malformed-table test looks for in the error text, so the two
// have to change together.
engine::ContentFile Parse(const std::string& text) { return engine::ContentFile::Parse(text, "test.json"); }

// Three levels with powers 5000, 8000 and 12000 are expected for this upgrade. Level 10 is
// answered with the top entry and level 0 with the first one.
TEST(PlayerLevelups, LevelsAreLookedUpOneBasedAndClampedOutsideTheTable) {
    const PlayerLevelups table = ProfileTest::MakeLevelups();
    const auto& b = table.GetLevelBalance(PlayerParameterType::SpeedPowerupDuration, 2);
    EXPECT_EQ(b.levelIndex, 2);
    // The price belongs to the step from level 2 to level 3, which is why the top level has none.
    EXPECT_EQ(b.nextLevelPrice, 200);
    EXPECT_EQ(b.levelPower, 8000);
    EXPECT_FALSE(b.IsMaxLevel());
    EXPECT_TRUE(table.GetLevelBalance(PlayerParameterType::SpeedPowerupDuration, 3).IsMaxLevel());
    EXPECT_EQ(table.GetLevelBalance(PlayerParameterType::SpeedPowerupDuration, 10).levelPower, 12000);
    EXPECT_EQ(table.GetLevelBalance(PlayerParameterType::SpeedPowerupDuration, 0).levelPower, 5000);
    EXPECT_EQ(table.GetMaxLevel(PlayerParameterType::StartPower), 2);
}

TEST(PlayerLevelups, MalformedTablesAreRejectedWithTheField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Valid entries for the other three upgrade types, without the outer brackets, so that each
    // case below can put its own entry in front and be wrong in one place.
    const std::string ok = R"({"type": "MagnetDuration", "levels": [{"price": 0, "power": 1}]},
                              {"type": "OfflineCoins", "levels": [{"price": 0, "power": 1}]},
                              {"type": "StartPower", "levels": [{"price": 0, "power": 1}]})";
    // The order of the loader's checks matters here. The "Jump" text and the one with
    // MagnetDuration twice also lack SpeedPowerupDuration, yet each has to be reported for its own
    // reason and not as a missing type.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"upgrades": [)" + ok + "]}", "'SpeedPowerupDuration' is missing"},
        {R"({"upgrades": [{"type": "Jump", "levels": [{"price": 0, "power": 1}]}, )" + ok + "]}", "unknown upgrade type"},
        {R"({"upgrades": [{"type": "SpeedPowerupDuration", "levels": []}, )" + ok + "]}", "non-empty"},
        {R"({"upgrades": [{"type": "SpeedPowerupDuration", "levels": [{"price": 0, "power": 1}, {"price": 0, "power": 2}]}, )" +
             ok + "]}",
         "only the last level"},
        {R"({"upgrades": [{"type": "SpeedPowerupDuration", "levels": [{"price": 10, "power": 1}]}, )" + ok + "]}",
         "last level must have a price of 0"},
        {R"({"upgrades": [{"type": "SpeedPowerupDuration", "levels": [{"price": 0, "power": -1}]}, )" + ok + "]}",
         "must not be negative"},
        {R"({"upgrades": [{"type": "MagnetDuration", "levels": [{"price": 0, "power": 1}]}, )" + ok + "]}", "appears twice"},
    };
    for (const auto& [text, message] : cases) {
        // The exception is caught by hand because both its type and its text are checked: the
        // message has to name the broken rule and the source file.
        try {
            PlayerLevelups::FromJson(Parse(text).root());
            ADD_FAILURE() << "accepted: " << message;
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("test.json"), std::string::npos) << e.what();
        }
    }
}

// The capture has to exist before Load runs, or the error would not be counted. Afterwards any
// level asked for here reads as the top level with power 0, so callers need no special case.
TEST(PlayerLevelups, MissingFileFallsBackToAnEmptyTable) {
    engine::LogCapture capture;
    const PlayerLevelups table = PlayerLevelups::Load("no_such_upgrades.json");
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(table.GetLevelBalance(PlayerParameterType::OfflineCoins, 3).IsMaxLevel());
    EXPECT_EQ(table.GetLevelBalance(PlayerParameterType::OfflineCoins, 3).levelPower, 0);
}

TEST(UnitLevelups, PricesAndTop) {
    // Three prices make four levels, since a price is paid to leave a level: 100 leaves level 1
    // and 400 leaves level 3. Level 4 has nothing left to buy and costs 0, as do levels outside
    // the table.
    const UnitLevelups table = ProfileTest::MakeUnitLevelups({100, 250, 400});
    EXPECT_EQ(table.GetUnitMaxLevel(), 4);
    for (auto [level, price] : std::vector<std::pair<int, int>>{{0, 0}, {1, 100}, {3, 400}, {4, 0}, {9, 0}, {-1, 0}})
        EXPECT_EQ(table.GetUnitUpgradePrice(level), price) << level;
    EXPECT_EQ(UnitLevelups{}.GetUnitMaxLevel(), 1);
    // A price of 0 is refused here, unlike in the player upgrades, where the last level must have
    // it.
    EXPECT_THROW(UnitLevelups::FromJson(Parse(R"({"levels": [{"price": 0}]})").root()), engine::ContentError);
}

TEST(LeaderboardPlaceDelta, DeltaPerMatchPlace) {
    LeaderboardPlaceDelta table;
    // The upper bound of a pair is exclusive, so {50, 100} draws 50 to 99, while {10, 11} can only
    // give 10 and {-30, -29} only -30. The one-value pairs make the later cases exact.
    table.deltas = {{50, 100}, {10, 11}, {-30, -29}};
    engine::Random random(7);
    for (int i = 0; i < 200; ++i) {
        const int d = table.GetPlaceDelta(10000, 1, random);
        EXPECT_GE(d, 50);
        EXPECT_LT(d, 100);
    }
    struct Case {
        int oldPlace, rank, delta;
    };
    // Ranks below 1 use the first pair and ranks past the end use the last. A gain stops at place
    // 1: from place 5 the full 10 would lead to -5, so the delta is 4, and from place 1 it is 0. A
    // loss is not cut this way.
    for (const Case& c : std::vector<Case>{{10000, 2, 10}, {10000, 0, -1}, {10000, -5, -1}, {10000, 3, -30},
                                           {10000, 99, -30}, {1, 2, 0}, {5, 2, 4}, {11, 2, 10}, {2, 3, -30}}) {
        const int d = table.GetPlaceDelta(c.oldPlace, c.rank, random);
        // Here -1 is a marker and not an expected delta: the first pair is a real range, so only
        // its lower bound can be tested.
        if (c.delta == -1) {
            EXPECT_GE(d, 50) << "rank " << c.rank << " uses the first pair";
        } else {
            EXPECT_EQ(d, c.delta) << "old " << c.oldPlace << " rank " << c.rank;
        }
    }
    EXPECT_EQ(LeaderboardPlaceDelta{}.GetPlaceDelta(100, 1, random), 0);
}

TEST(LeaderboardPlaceDelta, ContentValidation) {
    EXPECT_THROW(LeaderboardPlaceDelta::FromJson(Parse(R"({"deltas": []})").root()), engine::ContentError);
    // With an exclusive upper bound, [5, 5] would hold no value to draw.
    EXPECT_THROW(LeaderboardPlaceDelta::FromJson(Parse(R"({"deltas": [[5, 5]]})").root()), engine::ContentError);
    EXPECT_THROW(LeaderboardPlaceDelta::FromJson(Parse(R"({"deltas": [[1, 2, 3]]})").root()), engine::ContentError);
    const auto t = LeaderboardPlaceDelta::FromJson(Parse(R"({"deltas": [[1, 2]]})").root());
    EXPECT_EQ(t.GetDefaultPlace(), 10000);
}

TEST(NicksCollection, EveryNickIsEquallyLikely) {
    NicksCollection nicks;
    nicks.nicks = {"a", "b", "c", "d"};
    engine::Random random(3);
    std::map<std::string, int> counts;
    // Each of the four nicks should come up about 2000 times. One standard deviation is about 39,
    // so the margin of 200 leaves room for chance but not for a skewed draw.
    const int draws = 8000;
    for (int i = 0; i < draws; ++i) ++counts[nicks.GetRandomNick(random)];
    ASSERT_EQ(counts.size(), 4u);
    for (const auto& [nick, n] : counts) {
        EXPECT_GT(n, draws / 4 - 200) << nick;
        EXPECT_LT(n, draws / 4 + 200) << nick;
    }
    // An empty collection still has to give a usable name.
    EXPECT_EQ(NicksCollection{}.GetRandomNick(random), "Duck");
    // A repeated nick would be drawn more often than the others, and an empty one would show as no
    // name at all.
    EXPECT_THROW(NicksCollection::FromJson(Parse(R"({"nicks": ["x", "x"]})").root()), engine::ContentError);
    EXPECT_THROW(NicksCollection::FromJson(Parse(R"({"nicks": [""]})").root()), engine::ContentError);
}

// The shipped tables load and make sense as a game.
TEST(ProfileContent, ShippedTablesLoad) {
    engine::LogCapture capture;
    const PlayerLevelups upgrades = PlayerLevelups::Load();
    const UnitLevelups units = UnitLevelups::Load();
    const LeaderboardPlaceDelta places = LeaderboardPlaceDelta::Load();
    const NicksCollection nicks = NicksCollection::Load();
    // A failed load of the upgrades only logs and returns an empty table, so this count is what
    // shows that real content was read.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);

    for (int t = 0; t < PlayerLevelups::PARAMETERS_COUNT; ++t) {
        const auto type = static_cast<PlayerParameterType>(t);
        const int levels = upgrades.GetMaxLevel(type);
        EXPECT_GE(levels, 2) << t;
        // The loop stops before the top level, whose price of 0 would break the rising order.
        for (int l = 2; l < levels; ++l) {
            EXPECT_GT(upgrades.GetLevelBalance(type, l).nextLevelPrice, upgrades.GetLevelBalance(type, l - 1).nextLevelPrice)
                << "prices rise, upgrade " << t << " level " << l;
            EXPECT_GE(upgrades.GetLevelBalance(type, l).levelPower, upgrades.GetLevelBalance(type, l - 1).levelPower);
        }
    }
    // The match's bigger start asks for level 10 of the booster upgrade.
    EXPECT_GE(upgrades.GetMaxLevel(PlayerParameterType::SpeedPowerupDuration), 10);
    EXPECT_EQ(upgrades.GetLevelBalance(PlayerParameterType::StartPower, 1).levelPower, 0);

    EXPECT_GE(units.GetUnitMaxLevel(), 2);
    EXPECT_EQ(places.GetDefaultPlace(), 10000);
    // This stops the test early, because the lines below index the first three pairs and expect a
    // further one at the back.
    ASSERT_GE(places.deltas.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_GT(places.deltas[i].x, 0) << "a win moves up";
    // The bound is exclusive, so y below 1 means the best possible draw is -1.
    EXPECT_LT(places.deltas.back().y, 1) << "a bad place moves down";
    EXPECT_GE(nicks.nicks.size(), 60u);
}

} // namespace
