/*
 * Checks how a level number is turned into a world of the balance table, and that a malformed
 * table is refused. Lookups run against a small table built by hand, so the expected values can be
 * worked out on paper, while the validation cases pass inline JSON through ContentFile into
 * FromJson. The last test loads the authored table and asks just that lookups succeed. The tests
 * share no state.
 */
#include "game/match/GameBalance.h"

#include <gtest/gtest.h>

namespace {

using Talvik::PondRush::GameBalance;

GameBalance ThreeWorlds() {
    GameBalance b;
    // Each row is first level, last level, pool id. With cycled index 1 the repeating tail is
    // levels 6 to 15, ten levels long.
    b.worlds = {{1, 5, 10}, {6, 10, 20}, {11, 15, 30}};
    b.cycledWorldIndex = 1;
    return b;
}

TEST(GameBalance, LevelNumbersPastTheLastWorldRepeatTheCycledTail) {
    const GameBalance b = ThreeWorlds();
    // Past 15 a level folds back as 6 + (level - 6) % 10: 16 gives 6, 25 gives 15, and 100 gives 6
    // + 94 % 10 = 10.
    const std::pair<int, int> cases[] = {{1, 1}, {5, 5}, {6, 6}, {15, 15}, {16, 6}, {20, 10},
                                         {21, 11}, {25, 15}, {26, 6}, {36, 6}, {100, 10}};
    for (auto [level, cycled] : cases) EXPECT_EQ(b.GetCycledLevelIndex(level), cycled) << level;
}

TEST(GameBalance, WorldByLevelAndNextWorld) {
    const GameBalance b = ThreeWorlds();
    const std::pair<int, int> worlds[] = {{1, 10}, {5, 10}, {6, 20}, {15, 30}, {16, 20}, {26, 20}, {25, 30}};
    for (auto [level, pool] : worlds) {
        auto w = b.GetWorldByLevelIndex(level);
        ASSERT_TRUE(w.has_value()) << level;
        EXPECT_EQ(w->poolId, pool) << level;
    }
    EXPECT_FALSE(b.GetWorldByLevelIndex(0).has_value());

    // After the last world (30) comes the start of the tail, not world 10; the unknown id 99 gets
    // the same answer.
    const std::pair<int, int> next[] = {{10, 20}, {20, 30}, {30, 20}, {99, 20}};
    for (auto [id, nextId] : next) EXPECT_EQ(b.GetNextWorldId(id), nextId) << id;
}

TEST(GameBalance, ContentIsValidated) {
    struct Case {
        const char* name;
        const char* json;
        const char* field;
    };
    const Case bad[] = {
        {"gap", R"({"worlds":[{"firstLevelIndex":1,"lastLevelIndex":3,"poolId":1},{"firstLevelIndex":5,"lastLevelIndex":6,"poolId":2}],"cycledWorldIndex":0})", "worlds[1].firstLevelIndex"},
        {"overlap", R"({"worlds":[{"firstLevelIndex":1,"lastLevelIndex":3,"poolId":1},{"firstLevelIndex":3,"lastLevelIndex":6,"poolId":2}],"cycledWorldIndex":0})", "worlds[1].firstLevelIndex"},
        {"backwards", R"({"worlds":[{"firstLevelIndex":1,"lastLevelIndex":0,"poolId":1}],"cycledWorldIndex":0})", "lastLevelIndex"},
        {"cycled out of range", R"({"worlds":[{"firstLevelIndex":1,"lastLevelIndex":3,"poolId":1}],"cycledWorldIndex":1})", "cycledWorldIndex"},
        {"no worlds", R"({"worlds":[],"cycledWorldIndex":0})", "worlds"},
    };
    for (const Case& c : bad) {
        auto file = engine::ContentFile::Parse(c.json, "levels.json");
        try {
            GameBalance::FromJson(file.root());
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

TEST(GameBalance, AuthoredTableLoads) {
    const GameBalance b = GameBalance::Load();
    ASSERT_FALSE(b.worlds.empty());
    const int last = b.worlds.back().lastLevelIndex;
    // Going to three times the last level forces lookups through the repeating tail as well as the
    // table itself.
    for (int level = 1; level <= 3 * last; ++level) EXPECT_TRUE(b.GetWorldByLevelIndex(level).has_value()) << level;
}

} // namespace
