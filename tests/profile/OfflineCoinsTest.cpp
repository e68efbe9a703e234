/*
 * Checks the coins earned while the game is closed, worked out from a stored start time, a manual
 * clock and the hourly rate of an upgrade. Asking with a valid start time writes nothing, while an
 * unusable one is replaced by the present time and pays zero. Collecting also stores the present
 * time, and the same object then pays no more.
 */
#include "ProfileTestSupport.h"

#include "engine/core/Clock.h"
#include "game/profile/DateTimeUtils.h"
#include "game/profile/PlayerOfflineCoins.h"

#include <gtest/gtest.h>

using namespace Talvik;

namespace {

// Offline coins at 25 per hour (upgrade level 2 of the test table).
class OfflineCoinsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be stored before LoadData, which reads the upgrade level from the store.
        store.SetInt("upgrades_lvl_2", 2);
        rig.data.LoadData();
    }
    std::int64_t NowSeconds() const { return DateTimeUtils::CurrentTimeInMillisUTC(clock) / 1000; }
    // A negative argument puts the start time in the future, as if the clock had been set back.
    void StoreStartSecondsAgo(std::int64_t seconds) {
        store.SetString("game_start_time", std::to_string(NowSeconds() - seconds));
    }

    // Store, rig and clock come before the object under test, which is built from them.
    engine::MemoryStore store;
    ProfileTest::ProfileRig rig{store};
    engine::ManualClock clock;
    PlayerOfflineCoins offline{rig.data, store, clock};
};

TEST_F(OfflineCoinsTest, RewardForStoredStartTimes) {
    struct Case {
        const char* name;
        std::int64_t secondsAgo;
        int reward;
    };
    // At 25 per hour the cap of 8 h gives 200. 20 minutes give 8.3, under the minimum of 10, so
    // nothing is paid; 24 minutes give 0.4 * 25 = 10, which is just enough.
    const std::vector<Case> cases = {
        {"10 h is capped at 8 h", 10 * 3600, 200},
        {"exactly 8 h", 8 * 3600, 200},
        {"1 h", 3600, 25},
        {"20 min is below the minimum", 20 * 60, 0},
        {"24 min gives exactly the minimum", 24 * 60, 10},
        {"clock set back", -600, 0},
        {"no time passed", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreStartSecondsAgo(c.secondsAgo);
        const std::string before = store.GetString("game_start_time");
        const int saves = store.saveCount();
        EXPECT_EQ(offline.GetOfflineReward(), c.reward);
        EXPECT_EQ(store.GetString("game_start_time"), before) << "asking never moves the clock";
        EXPECT_EQ(store.saveCount(), saves);
    }
}

TEST_F(OfflineCoinsTest, HalvesRoundToTheEvenNeighbour) {
    // 21 coins per hour: half an hour is 10.5 -> 10; 23 per hour: half an hour is 11.5 -> 12.
    for (auto [rate, expected] : std::vector<std::pair<int, int>>{{21, 10}, {23, 12}}) {
        // Index 1 is level 2, the level set in SetUp. The new rate takes effect without loading
        // the profile again.
        rig.levelups.balance[2].levels[1].levelPower = rate;
        StoreStartSecondsAgo(1800);
        EXPECT_EQ(offline.GetOfflineReward(), expected) << rate;
    }
}

TEST_F(OfflineCoinsTest, MissingOrBadStartTimeStartsTheClock) {
    // Zero and negative numbers count as unusable too, and "12x" shows that the whole text must be
    // a number.
    for (const char* stored : {"", "abc", "0", "-5", "12x"}) {
        SCOPED_TRACE(stored);
        if (*stored == '\0')
            store.DeleteKey("game_start_time");
        else
            store.SetString("game_start_time", stored);
        const int saves = store.saveCount();
        EXPECT_EQ(offline.GetOfflineReward(), 0);
        EXPECT_EQ(store.GetString("game_start_time"), std::to_string(NowSeconds()));
        EXPECT_EQ(store.saveCount(), saves + 1);
    }
    // The last bad value restarted the count at the present time, so two hours earn 2 * 25 = 50.
    clock.Advance(2 * 3600);
    EXPECT_EQ(offline.GetOfflineReward(), 50);
}

// The stored time T survives the question asked at T - 1 h. Two hours later it is T + 1 h, which
// pays 25; had the count restarted, it would pay 50.
TEST_F(OfflineCoinsTest, ClockSetBackResumesOncePastTheStoredTime) {
    StoreStartSecondsAgo(0);
    clock.SetUtcMilliseconds(clock.UtcMilliseconds() - 3600 * 1000);
    EXPECT_EQ(offline.GetOfflineReward(), 0);
    clock.Advance(3600 + 3600);
    EXPECT_EQ(offline.GetOfflineReward(), 25);
}

TEST_F(OfflineCoinsTest, OneCollectionPerRun) {
    StoreStartSecondsAgo(3 * 3600);
    ASSERT_EQ(offline.GetOfflineReward(), 75);
    offline.OnRewardCollected();
    EXPECT_EQ(store.GetString("game_start_time"), std::to_string(NowSeconds()));
    clock.Advance(8 * 3600);
    // Eight hours have passed since the collection, but this object has already paid out. A new
    // object reads the same stored time and pays 8 * 25 = 200.
    EXPECT_EQ(offline.GetOfflineReward(), 0);

    // The next run of the program starts counting from the collection.
    PlayerOfflineCoins nextRun(rig.data, store, clock);
    EXPECT_EQ(nextRun.GetOfflineReward(), 200);
}

TEST_F(OfflineCoinsTest, StoredTimeIsSecondsFromYearOne) {
    clock.SetUtcMilliseconds(1767225600999); // 2026-01-01 00:00:00.999 UTC
    offline.OnRewardCollected();
    // 1970 begins 719162 days after the start of year one, and 2026 another 20454 days later,
    // 739616 in all. The 999 ms are cut off, not rounded up.
    EXPECT_EQ(store.GetString("game_start_time"), std::to_string(739616LL * 86400));
}

} // namespace
