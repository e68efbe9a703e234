/*
 * Tests two countdown components by stepping a world and counting callbacks. TimerBehaviour lives
 * on an existing object, switches itself off when it is done and drops its callback.
 * SceneObjectTimer makes a root object of its own, stays enabled after firing and keeps its time
 * and callback, so it can be armed again with Restart. Its RestartTimer works through a weak slot
 * held by the caller, which empties itself when the timer is destroyed.
 */
#include "CaseNames.h"
#include "game/core/SceneObjectTimer.h"
#include "game/core/TimerBehaviour.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using Talvik::SceneObjectTimer;
using Talvik::TimerBehaviour;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class TimerBehaviourTest : public ::testing::Test {
protected:
    engine::World world;
    TimerBehaviour& timer = world.CreateObject("Holder").AddComponent<TimerBehaviour>();
    int fired = 0;
    std::vector<int> firedAtFrame;

    void Frames(int n, float dt = 0.125f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    // Returns a callback that records both the number of calls and the frame of each, so tests can
    // check either.
    std::function<void()> Count() {
        return [this] {
            ++fired;
            firedAtFrame.push_back(static_cast<int>(world.time().frameCount));
        };
    }
};

// Frames of 0.125 s (exact in binary); frameCount is the index of the frame in which the callback runs.
struct CountdownCase {
    float time;
    int frames;
    std::vector<int> firedAt;
    bool tickingAfter;
};
inline std::string CaseName(const CountdownCase& c) { return "time_" + testnames::Number(c.time) + "_frames_" + testnames::Number(c.frames); }

// Takes the parameter through WithParamInterface, because TestWithParam would bring in the Test
// base class a second time.
class TimerBehaviourCountdown : public TimerBehaviourTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(TimerBehaviourCountdown, FiresOnceWhenTheTimeRunsOut) {
    const CountdownCase& c = GetParam();
    timer.StartTimer(c.time, Count());
    EXPECT_TRUE(timer.IsTicking());
    Frames(c.frames);
    EXPECT_THAT(firedAtFrame, ElementsAreArray(c.firedAt));
    EXPECT_EQ(timer.IsTicking(), c.tickingAfter);
}

// With 0.3 s the time left after frames 0, 1 and 2 is 0.175, 0.05 and -0.075, so the callback runs
// in frame 2. A time of 0.1 is already used up in frame 0.
INSTANTIATE_TEST_SUITE_P(Cases, TimerBehaviourCountdown,
                         ::testing::Values(CountdownCase{0.3f, 5, {2}, false},
                                           CountdownCase{0.0f, 3, {0}, false}, // fires on the next frame tick
                                           CountdownCase{0.1f, 3, {0}, false},
                                           CountdownCase{-1.0f, 20, {}, true}), testnames::ByName()); // negative: ticks, never fires

// A timer that was never started still reports ticking until its first frame, so IsTicking alone
// does not prove that a countdown was asked for.
TEST_F(TimerBehaviourTest, NewTimerSwitchesItselfOffWithoutCalling) {
    EXPECT_TRUE(timer.IsTicking());
    Frames(1);
    EXPECT_FALSE(timer.IsTicking());
    EXPECT_EQ(fired, 0);
}

TEST_F(TimerBehaviourTest, RestartReplacesTimeAndCallback) {
    int first = 0;
    timer.StartTimer(0.15f, [&] { ++first; });
    Frames(1);
    // Four frames take 0.5 s off the 0.55 and leave 0.05; the fifth ends it. The time left over
    // from the first countdown does not count.
    timer.StartTimer(0.55f, Count());
    Frames(4);
    EXPECT_EQ(fired, 0);
    Frames(1);
    EXPECT_EQ(fired, 1);
    Frames(5);
    EXPECT_EQ(first, 0) << "the replaced callback is never called";
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerBehaviourTest, StopDropsTheCallback) {
    timer.StartTimer(0.1f, Count());
    timer.StopTimer();
    EXPECT_FALSE(timer.IsTicking());
    EXPECT_FLOAT_EQ(timer.currentTime(), 0.0f);
    Frames(3);
    EXPECT_EQ(fired, 0);
}

// The timer resets itself before it calls back. Were it the other way round, the reset would wipe
// out the countdown started inside the callback. Each 0.1 s countdown fits in one frame, so six
// frames are ample for three calls.
TEST_F(TimerBehaviourTest, CallbackSeesAResetTimerAndMayRestartIt) {
    std::vector<bool> tickingInside;
    std::function<void()> again = [&] {
        tickingInside.push_back(timer.IsTicking());
        ++fired;
        if (fired < 3) timer.StartTimer(0.1f, again);
    };
    timer.StartTimer(0.1f, again);
    Frames(6);
    EXPECT_EQ(fired, 3);
    EXPECT_THAT(tickingInside, ElementsAre(false, false, false));
    EXPECT_FALSE(timer.IsTicking());
}

TEST_F(TimerBehaviourTest, DisabledTimerDoesNotCountDown) {
    timer.StartTimer(0.2f, Count());
    timer.SetEnabled(false);
    Frames(5);
    EXPECT_EQ(fired, 0);
    EXPECT_FLOAT_EQ(timer.currentTime(), 0.2f);
}

TEST_F(TimerBehaviourTest, CountsFrameTimeNotPhysicsTime) {
    timer.StartTimer(0.05f, Count());
    world.Step(0.04f); // the frame delta counts, not the fixed step of the physics ticks in between
    EXPECT_EQ(fired, 0);
    // 0.04 and 0.011 add up to 0.051 s, just past the 0.05 asked for.
    world.Step(0.011f);
    EXPECT_EQ(fired, 1);
}

class SceneObjectTimerTest : public ::testing::Test {
protected:
    engine::World world;
    int fired = 0;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.125f);
    }
};

TEST_F(SceneObjectTimerTest, CreateTimerMakesARootObjectAndFiresOnce) {
    SceneObjectTimer* t = &SceneObjectTimer::CreateTimer(world, "Spawn", 0.3f, [&] { ++fired; });
    EXPECT_EQ(t->gameObject().name(), "Spawn_Timer");
    EXPECT_EQ(t->transform().parent(), nullptr);
    Frames(2);
    EXPECT_EQ(fired, 0);
    Frames(1);
    EXPECT_EQ(fired, 1);
    Frames(10);
    EXPECT_EQ(fired, 1);
    // The finished timer and its object stay in the world, so the pointer is still valid here.
    EXPECT_LE(t->currentTime(), 0.0f);
    EXPECT_TRUE(t->isActiveAndEnabled()) << "never switched off";
}

// 0.5 less two steps of 0.25 is exactly zero in binary. That frame must count as the end, and the
// eight after it must not fire again.
TEST_F(SceneObjectTimerTest, LandingExactlyOnZeroFiresOnce) {
    SceneObjectTimer::CreateTimer(world, "Exact", 0.5f, [&] { ++fired; });
    for (int i = 0; i < 10; ++i) world.Step(0.25f);
    EXPECT_EQ(fired, 1);
}

TEST_F(SceneObjectTimerTest, RestartAndStartTimerArmAgain) {
    SceneObjectTimer* t = &SceneObjectTimer::CreateTimer(world, "T", 0.1f, [&] { ++fired; });
    Frames(3);
    // Reuses the stored 0.1 s and callback, whereas StartTimer below replaces both; that is why
    // fired stays at 2 afterwards.
    t->Restart();
    Frames(3);
    EXPECT_EQ(fired, 2);
    int other = 0;
    t->StartTimer(0.3f, [&] { ++other; });
    Frames(2);
    EXPECT_EQ(other, 0);
    Frames(1);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(fired, 2);
    EXPECT_FLOAT_EQ(t->startTime(), 0.3f);
}

TEST_F(SceneObjectTimerTest, RestartTimerFillsAnEmptySlotThenOnlyRestarts) {
    engine::WeakRef<SceneObjectTimer> slot;
    SceneObjectTimer* t = &SceneObjectTimer::RestartTimer(world, slot, "Bot", 0.2f, [&] { ++fired; });
    EXPECT_EQ(slot.Get(), t);
    EXPECT_EQ(t->gameObject().name(), "Bot_Timer");
    Frames(1);
    int other = 0;
    // The slot is filled, so the name, time and callback passed here are ignored. The first frame
    // had left 0.075 s; the restart puts back 0.2, which lasts one more frame and ends in the
    // second.
    EXPECT_EQ(&SceneObjectTimer::RestartTimer(world, slot, "Other", 5.0f, [&] { ++other; }), t);
    EXPECT_FLOAT_EQ(t->startTime(), 0.2f) << "time and callback stay as they were";
    Frames(1);
    EXPECT_EQ(fired, 0) << "restarted from 0.2";
    Frames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(world.objectCount(), 1u);
}

TEST_F(SceneObjectTimerTest, SlotWhoseTimerWentAwayWithItsSceneIsRefilled) {
    world.RegisterScene("Main", [](engine::World&) {});
    engine::WeakRef<SceneObjectTimer> slot;
    SceneObjectTimer::RestartTimer(world, slot, "Fade", 0.2f, [&] { ++fired; });
    // Loading a scene destroys the timer's object with the old one. The slot then reads as empty,
    // and the next RestartTimer builds a new timer instead of touching the destroyed one.
    world.LoadSceneNow("Main");
    EXPECT_FALSE(slot);
    SceneObjectTimer::RestartTimer(world, slot, "Fade", 0.2f, [&] { ++fired; });
    Frames(2);
    EXPECT_EQ(fired, 1);
}

} // namespace
