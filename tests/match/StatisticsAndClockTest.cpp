// Places, kills and the end rankings, on agents registered by hand; the match clock.
#include "MatchFixture.h"

#include "game/match/DeathMatchTimer.h"

#include <gtest/gtest.h>

namespace matchtest {
namespace {

// Exercises the registry and the statistics with no game controller in the scene, so nothing here
// ends a match on its own and the end calls are made by the tests.
class Statistics : public ::testing::Test {
protected:
    Pool pool;
    std::vector<Unit> units;
    void Spawn(int count) {
        // Units are placed in id order, so units[i] and Rec(i) mean the same agent. The first is
        // the player and has no brain.
        for (int i = 0; i < count; ++i) units.push_back(pool.Place("u" + std::to_string(i), {i * 5.0f, 0, 0}, 0, i != 0));
        // Must come after the last Place, because the number of registered agents sets the lowest
        // place to hand out.
        pool.assets.dmController.OnAllAgentsCreated();
    }
    const DeathMatchGameStatistics::AgentStatistics& Rec(int id) { return pool.assets.stats.GetBattleStats().at(id); }
    void Kill(int winner, int loser, int headToHead) {
        // The contact is queued and then resolved directly, without a tick, so no unit moves
        // between kills.
        pool.assets.dmController.OnTailCollision(winner, loser, headToHead);
        pool.assets.dmController.UpdateCollisions();
    }
};

TEST_F(Statistics, PlacesAreHandedOutFromTheBottom) {
    Spawn(5);
    EXPECT_EQ(pool.assets.stats.lastPlace(), 5);
    // With five agents the first loser gets 5 and each later one a place better: 3, 1, 4 and 2
    // receive 5, 4, 3 and 2.
    Kill(0, 3, 1);
    Kill(0, 1, 0);
    Kill(2, 4, 1);
    EXPECT_EQ(Rec(3).place, 5);
    EXPECT_EQ(Rec(1).place, 4);
    EXPECT_EQ(Rec(4).place, 3);
    Kill(0, 2, 1);
    EXPECT_EQ(Rec(2).place, 2);
    EXPECT_EQ(Rec(0).place, 0) << "the survivor is ranked by the last-alive call";
    pool.assets.dmController.OnLastAlive();
    EXPECT_EQ(Rec(0).place, 1);
    EXPECT_EQ(Rec(0).kills, 3);
    EXPECT_EQ(Rec(2).kills, 1);
}

TEST_F(Statistics, PlayerDyingFirstRecordsTheCause) {
    Spawn(5);
    Kill(2, 0, 0);
    EXPECT_EQ(Rec(0).place, 5);
    EXPECT_TRUE(Rec(0).killedByTail);
    Kill(3, 1, 1);
    EXPECT_FALSE(Rec(1).killedByTail);
}

TEST_F(Statistics, LastAliveWithSeveralUnrankedChangesNothing) {
    Spawn(3);
    Kill(0, 1, 1);
    // Agents 0 and 2 are both alive, so no single survivor exists and neither may be given first
    // place.
    pool.assets.dmController.OnLastAlive();
    EXPECT_EQ(Rec(0).place, 0);
    EXPECT_EQ(Rec(2).place, 0);
}

TEST_F(Statistics, ClockEndRanksSurvivorsByPowerAndNeverChangedCountsAsZero) {
    Spawn(5);
    units[0].agent->ChangePower(11); // 12
    units[1].agent->ChangePower(29); // 30
    units[2].agent->ChangePower(6);  // 7
    Kill(0, 4, 1);
    ASSERT_EQ(Rec(4).place, 5);
    // Agent 3 never changed power and survives with 0 on its record.
    pool.assets.dmController.OnGameEndByTimer();
    EXPECT_EQ(Rec(1).place, 1);
    EXPECT_EQ(Rec(0).place, 2);
    EXPECT_EQ(Rec(2).place, 3);
    EXPECT_EQ(Rec(3).place, 4);
    EXPECT_EQ(Rec(4).place, 5) << "earlier deaths keep their places";
}

TEST_F(Statistics, NeverChangedPowerRanksBelowChanged) {
    Spawn(3);
    // Adding 0 still writes the current power of 1 to the record, which lifts this agent above the
    // others, recorded as 0.
    units[1].agent->ChangePower(0); // power 1, recorded
    pool.assets.dmController.OnGameEndByTimer();
    EXPECT_EQ(Rec(0).power, 0);
    EXPECT_EQ(Rec(1).place, 1);
}

TEST_F(Statistics, KillCallbackFiresAfterEveryDeath) {
    Spawn(3);
    int deaths = 0;
    pool.assets.stats.OnUnitKill = [&] { ++deaths; };
    Kill(0, 1, 1);
    // This kill leaves one agent alive, and the callback has to fire for it as well.
    Kill(0, 2, 0);
    EXPECT_EQ(deaths, 2);
}

TEST(DeathMatchTimer, CountsDownAndStopsAtZero) {
    struct Case {
        float matchTime;
        std::vector<float> frames;
        float left;
    };
    const Case cases[] = {
        {120.0f, {}, 120.0f},
        {1.0f, {0.25f, 0.25f}, 0.5f},
        {0.3f, {1.0f}, 0.0f}, // a long frame near the end
        {0.3f, {0.3f, 0.3f}, 0.0f},
        {0.0f, {0.1f}, 0.0f},
    };
    for (const Case& c : cases) {
        Talvik::PondRush::DeathMatchTimer timer;
        timer.matchTime = c.matchTime;
        timer.StartTimer();
        // Each value is one frame's length. In the third case 0.3 - 1.0 would be negative, so the
        // result is held at zero.
        for (float f : c.frames) timer.OnUpdate(f);
        EXPECT_FLOAT_EQ(timer.GetCurrentTime(), c.left) << c.matchTime;
        EXPECT_GE(timer.GetCurrentTime(), 0.0f);
    }
    Talvik::PondRush::DeathMatchTimer timer;
    timer.StartTimer();
    timer.StopTimer();
    EXPECT_FLOAT_EQ(timer.GetCurrentTime(), 0.0f);
}

} // namespace
} // namespace matchtest
