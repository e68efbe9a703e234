// Next-day retention by the clock's calendar, and play time posted once per whole minute across runs.
#include "AnalyticsTestSupport.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/profile/DateTimeUtils.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/TotalPlayTimer.h"

#include <gtest/gtest.h>

#include <memory>

namespace AnalyticsTest {
namespace {

// One day in milliseconds: 24 * 60 * 60 * 1000. The start time below is an exact multiple of it,
// so offsets from the start read directly as days and times of day.
constexpr std::int64_t kDay = 86400000;
// 2026-03-10 00:00 UTC.
constexpr std::int64_t kStartMs = 1773100800000;

// Only the attribution back-end is attached, since it receives the retention event. The store
// outlives each Launch and plays the part of saved data: the front is shut down and started again,
// and what it remembers of the first day must come from there.
class Retention : public ::testing::Test {
protected:
    void TearDown() override { AnalyticsManager::Shutdown(); }
    // One run of the game: the launch initialises analytics and reports the game start.
    void Launch(std::int64_t utcMs) {
        // The clock is moved before the front starts, so anything read during Initialize or
        // OnGameStart belongs to the new run.
        clock.SetUtcMilliseconds(utcMs);
        AnalyticsManager::Shutdown();
        AnalyticsManager::Initialize({nullptr, nullptr, nullptr, nullptr, &attribution}, clock, store);
        AnalyticsManager::OnGameStart();
    }
    // Uses a clock of its own, so working out an expected day does not move the time the front
    // sees.
    std::int64_t DayOf(std::int64_t utcMs) {
        engine::ManualClock c;
        c.SetUtcMilliseconds(utcMs);
        return Talvik::DateTimeUtils::GetNowDayFrom0001YearUTC(c);
    }

    engine::LogCapture log;
    Timeline timeline;
    RecordingAttribution attribution{timeline};
    engine::ManualClock clock;
    engine::MemoryStore store;
};

// The first launch stores its day number. A launch exactly one day later sends "ret_1" and
// replaces the number with -1, which stops any repeat. In the first case index 2 sends, and the
// launch on D+2 finds -1 and stays silent.
TEST_F(Retention, NextDayEventIsSentOnlyOnTheDayAfterTheFirstLaunch) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> launches; // ms after kStartMs
        std::vector<int> sentAt;            // launch indices that send "ret_1"
        bool keyDone;                       // key ends at -1
    };
    // Days are compared by calendar and not by elapsed time: 23:59 and 00:01 are two minutes apart
    // but count as consecutive days. Missing the next day leaves the first day stored, as with
    // D+3. When the clock goes back, the later first day is kept, so returning to it gives a
    // difference of 0.
    const std::vector<Case> cases = {
        {"D, D, D+1, D+2", {0, 3600000, kDay, 2 * kDay}, {2}, true},
        {"D then D+3", {0, 3 * kDay, 4 * kDay}, {}, false},
        {"late evening then just after midnight", {kDay - 60000, kDay + 60000}, {1}, true},
        {"D+1 twice", {0, kDay, kDay + 1000}, {1}, true},
        {"clock set back a day", {kDay, 0, kDay}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the next case would inherit a stored day or the -1 mark and would not begin
        // with a first launch.
        store.DeleteAll();
        std::vector<int> sent;
        for (std::size_t i = 0; i < c.launches.size(); ++i) {
            attribution.events.clear();
            Launch(kStartMs + c.launches[i]);
            if (!attribution.events.empty()) {
                EXPECT_EQ(attribution.events, (std::vector<std::string>{"ret_1"}));
                sent.push_back(static_cast<int>(i));
            }
        }
        EXPECT_EQ(sent, c.sentAt);
        const int key = store.GetInt("GAME_LAUNCH_DATE", 0);
        if (c.keyDone)
            EXPECT_EQ(key, -1);
        else
            EXPECT_EQ(key, DayOf(kStartMs + c.launches[0]));
    }
}

TEST_F(Retention, FirstLaunchStoresTheDayAndCommitsIt) {
    Launch(kStartMs);
    // Rolls the store back to its last commit, so the value read next is there only if the launch
    // saved it.
    store.DiscardUnsaved();
    EXPECT_EQ(store.GetInt("GAME_LAUNCH_DATE", 0), DayOf(kStartMs));
    // Confirms that consecutive dates give numbers one apart, which the next-day test depends on.
    EXPECT_EQ(DayOf(kStartMs + kDay), DayOf(kStartMs) + 1);
}

// Runs the real timer component in a world stepped by hand, with only the progression back-end
// attached. The store carries the total and the last posted minute from one run to the next.
class PlayTime : public ::testing::Test {
protected:
    void SetUp() override {
        AnalyticsManager::Initialize({&progression, nullptr, nullptr, nullptr, nullptr}, *clock, store);
    }
    void TearDown() override { AnalyticsManager::Shutdown(); }

    // Each call replaces the world, which stands for a new launch over the same store. The store
    // is assigned after AddComponent returns, so the timer can load its saved total from it only
    // later, before or during the first step.
    Talvik::Utils::TotalPlayTimer& StartRun() {
        world = std::make_unique<engine::World>(1, clock);
        engine::GameObject& object = world->CreateObject("Timer");
        auto& timer = object.AddComponent<Talvik::Utils::TotalPlayTimer>();
        timer.store = &store;
        return timer;
    }
    // Physics ticks until the next minute report; the count of ticks it took (0: none within `limit`).
    int TicksToNextPost(int limit) {
        const std::size_t before = progression.records.size();
        for (int i = 1; i <= limit; ++i) {
            world->Step(0.02f);
            if (progression.records.size() != before) return i;
        }
        // Zero lies outside the tolerance of every caller, so a report that never comes fails the
        // test.
        return 0;
    }
    // Needs at least one record; callers first make sure that a report has arrived.
    int LastPostedMinutes() const {
        return std::get<int>(progression.records.back().fields.at("minutes_total"));
    }

    engine::LogCapture log;
    Timeline timeline;
    RecordingProgression progression{timeline};
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::MemoryStore store;
    // Declared last and so destroyed first, while the store that the timer points to still exists.
    std::unique_ptr<engine::World> world;
};

TEST_F(PlayTime, MinuteReportsFollowTheStoredTotal) {
    struct Case {
        float stored;
        int lastPosted;
        int ticksToPost;
        int minute;
    };
    // The ticks are the time left to the next unposted minute divided by 0.02 s. From 125 s with
    // minute 2 posted, minute 3 is due at 180 s: 55 / 0.02 = 2750. At exactly 60 s with minute 1
    // posted nothing is repeated, and the next report is 3000 ticks away.
    const Case cases[] = {
        {59.9f, 0, 5, 1},      // 0.1 s of play completes the first minute
        {60.0f, 1, 3000, 2},   // nothing until 120 s
        {0.0f, 0, 3000, 1},    // a fresh profile
        {125.0f, 2, 2750, 3},  // minute 3 at 180 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store.SetFloat("total_playtime", c.stored);
        store.SetInt("last_posted_minute", c.lastPosted);
        StartRun();
        progression.records.clear();
        // The 0.02 s step is a float a hair under 0.02, so a long count may need one tick more.
        EXPECT_NEAR(TicksToNextPost(c.ticksToPost + 10), c.ticksToPost, 1);
        ASSERT_FALSE(progression.records.empty());
        EXPECT_EQ(progression.records.back().name, "total_playtime");
        EXPECT_EQ(LastPostedMinutes(), c.minute);
        EXPECT_EQ(store.GetInt("last_posted_minute"), c.minute);
    }
}

TEST_F(PlayTime, EveryNewMinuteIsPostedOnceAndCommitted) {
    StartRun();
    EXPECT_NEAR(TicksToNextPost(3100), 3000, 1);
    EXPECT_NEAR(TicksToNextPost(3100), 3000, 1);
    EXPECT_EQ(progression.records.size(), 2u);
    EXPECT_EQ(LastPostedMinutes(), 2);
    EXPECT_TRUE(log.Contains("===TOTAL_PLAY_TIMER POST: 2 12"));
    // Drops anything not committed, so the two checks below show that a minute report saves both
    // the posted minute and the running total.
    store.DiscardUnsaved();
    EXPECT_EQ(store.GetInt("last_posted_minute"), 2);
    EXPECT_NEAR(store.GetFloat("total_playtime"), 120.0f, 0.03f);
}

// Each batch of 50 steps adds one second, taking the total from 10 to 11 and then to 12. The save
// counter tells the two pause calls apart: true commits once, false not at all.
TEST_F(PlayTime, PauseAndQuitSaveTheTotalButResumeDoesNot) {
    store.SetFloat("total_playtime", 10.0f);
    Talvik::Utils::TotalPlayTimer& timer = StartRun();
    for (int i = 0; i < 50; ++i) world->Step(0.02f);
    EXPECT_TRUE(log.Contains("TotalPlaytime = 10"));
    const int saves = store.saveCount();
    timer.OnApplicationPause(false);
    EXPECT_EQ(store.saveCount(), saves);
    timer.OnApplicationPause(true);
    EXPECT_EQ(store.saveCount(), saves + 1);
    EXPECT_NEAR(store.GetFloat("total_playtime"), 11.0f, 1e-4f);
    for (int i = 0; i < 50; ++i) world->Step(0.02f);
    world->Quit();
    // The total of 12 must have been committed by Quit itself, since the last save before it held
    // 11.
    store.DiscardUnsaved();
    EXPECT_NEAR(store.GetFloat("total_playtime"), 12.0f, 1e-4f);
}

// The total reaches 0.04 only if the same timer ticked both before and after the load. A timer
// rebuilt with the scene would not keep the first step.
TEST_F(PlayTime, TheTimerSurvivesSceneLoads) {
    Talvik::Utils::TotalPlayTimer& timer = StartRun();
    world->RegisterScene("Other", [](engine::World& w) { w.CreateObject("Scenery"); });
    world->Step(0.02f);
    world->LoadSceneNow("Other");
    world->Step(0.02f);
    EXPECT_NEAR(timer.totalPlayTime(), 0.04, 1e-6);
}

// Text stored under a key that is read as a number must count as zero. One step then gives 0.02,
// and no minute is posted.
TEST_F(PlayTime, ADamagedStoredTotalStartsAfresh) {
    store.SetString("total_playtime", "oops");
    store.SetInt("last_posted_minute", 0);
    Talvik::Utils::TotalPlayTimer& timer = StartRun();
    world->Step(0.02f);
    EXPECT_NEAR(timer.totalPlayTime(), 0.02, 1e-6);
    EXPECT_TRUE(progression.records.empty());
}

} // namespace
} // namespace AnalyticsTest
