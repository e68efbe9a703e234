/*
 * Drives EventByTime through a world stepped in frames of 0.125 s and records when its callback is
 * raised. A table covers the mix of delay, looping and the two automatic triggers, with the
 * settings made inside a build scope so that they are in place before the component is enabled.
 * The later tests call Activate and Deactivate themselves and look at the timer behind the
 * countdown, including what happens when the component is destroyed first.
 */
#include "game/core/EventByTime.h"
#include "game/core/TimerBehaviour.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using Talvik::EventByTime;
using ::testing::ElementsAreArray;

struct Setup {
    float delay;
    bool loop;
    bool activateOnStart;
    bool activateOnEnable;
};

// Frames of 0.125 s; the table lists the frame indices in which the event was raised ("-1": while
// the component was being enabled, before any frame).
struct EventCase {
    const char* name;
    Setup setup;
    int frames;
    std::vector<int> raisedAt;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case by name instead
// of dumping its bytes.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

class EventByTimeCases : public ::testing::TestWithParam<EventCase> {};

TEST_P(EventByTimeCases, RaisesAtTheRightFrames) {
    const EventCase& c = GetParam();
    engine::World world;
    std::vector<int> raised;
    bool stepping = false;
    {
        engine::World::BuildScope scope(world);
        auto& e = world.CreateObject("E").AddComponent<EventByTime>();
        e.delay = c.setup.delay;
        e.loop = c.setup.loop;
        e.activateOnStart = c.setup.activateOnStart;
        e.activateOnEnable = c.setup.activateOnEnable;
        // A raise on enable happens while the scope closes, when stepping is still false, and is
        // recorded as -1. From then on the frame index is stored.
        e.callback = [&] { raised.push_back(stepping ? static_cast<int>(world.time().frameCount) : -1); };
    }
    stepping = true;
    for (int i = 0; i < c.frames; ++i) world.Step(0.125f);
    EXPECT_THAT(raised, ElementsAreArray(c.raisedAt)) << c.name;
}

// The looping case traced: 0.25 s is used up by frames 0 and 1, so the first raise is in frame 1,
// then in 3, 5 and 7. The ninth frame, index 8, is halfway through the next countdown.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventByTimeCases,
    ::testing::Values(
        // Activated by the first tick, which comes before frame 0's countdown tick: 0.3 s runs out in frame 2.
        EventCase{"once after the delay", {0.3f, false, true, false}, 8, {2}},
        EventCase{"looping keeps raising every delay", {0.25f, true, true, false}, 9, {1, 3, 5, 7}},
        EventCase{"zero delay raises at once, a single time, even looping", {0.0f, true, true, false}, 5, {0}},
        EventCase{"on enable only", {0.0f, false, false, true}, 3, {-1}},
        EventCase{"on enable and on start with zero delay raises twice", {0.0f, false, true, true}, 3, {-1, 0}},
        // The countdown begun on enable starts over on the first tick: still a single raise.
        EventCase{"on enable and on start restart the countdown", {0.25f, false, true, true}, 6, {1}},
        EventCase{"never activated", {0.1f, false, false, false}, 5, {}}));

class EventByTimeTest : public ::testing::Test {
protected:
    engine::World world;
    engine::GameObject& obj = world.CreateObject("E");
    int raised = 0;
    EventByTime& Add(float delay, bool loop) {
        auto& e = obj.AddComponent<EventByTime>();
        e.delay = delay;
        e.loop = loop;
        // Start comes only with the first tick, so switching this off after AddComponent is early
        // enough; the tests' own Activate calls are then what starts the countdown.
        e.activateOnStart = false;
        e.callback = [this] { ++raised; };
        return e;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.125f);
    }
};

TEST_F(EventByTimeTest, DeactivateDropsThePendingRaiseAndStopsALoop) {
    EventByTime& e = Add(0.25f, true);
    e.Activate();
    Frames(4);
    EXPECT_EQ(raised, 2);
    e.Deactivate();
    Frames(8);
    EXPECT_EQ(raised, 2);
    ASSERT_NE(e.timer(), nullptr);
    EXPECT_FALSE(e.timer()->IsTicking());
}

// Three frames are 0.375 s, short of 0.5. Without the restart the event would come in the fourth
// frame; with it, only the fourth frame after the second Activate, the seventh in all, completes
// the delay.
TEST_F(EventByTimeTest, ActivatingAgainRestartsTheCountdown) {
    EventByTime& e = Add(0.5f, false);
    e.Activate();
    Frames(3);
    e.Activate();
    Frames(3);
    EXPECT_EQ(raised, 0);
    Frames(1);
    EXPECT_EQ(raised, 1);
}

TEST_F(EventByTimeTest, UsesTheTimerAlreadyOnTheObject) {
    auto& existing = obj.AddComponent<Talvik::TimerBehaviour>();
    EventByTime& e = Add(0.25f, false);
    e.Activate();
    EXPECT_EQ(e.timer(), &existing);
    EXPECT_EQ(obj.GetComponents<Talvik::TimerBehaviour>().size(), 1u);
}

TEST_F(EventByTimeTest, DeactivateBeforeAnyActivationIsHarmless) {
    EventByTime& e = Add(0.25f, false);
    e.Deactivate();
    // The timer is fetched or added on activation, so before that there is none and Deactivate has
    // to cope with null.
    EXPECT_EQ(e.timer(), nullptr);
    e.callback = nullptr;
    e.delay = 0.0f;
    e.Activate(); // unset event: skipped
    EXPECT_EQ(raised, 0);
}

} // namespace

namespace {

TEST(EventByTimeLifetime, ACountdownOutlivingItsComponentDoesNothing) {
    engine::World world;
    auto& obj = world.CreateObject("E");
    int raised = 0;
    auto& e = obj.AddComponent<EventByTime>();
    e.activateOnStart = false;
    e.delay = 0.1f;
    e.callback = [&] { ++raised; };
    e.Activate();
    // Only the component goes; its object stays in the world, along with the timer that Activate
    // set going. The four frames make 0.5 s, well past the 0.1 s delay.
    world.DestroyImmediate(e);
    for (int i = 0; i < 4; ++i) world.Step(0.125f);
    EXPECT_EQ(raised, 0);
}

} // namespace
