// The rig's movers: damped follow with an offset, plain damped follow, smooth turning and the
// level/player views with their timed switch.
#include "units/VectorExpect.h"
#include "engine/math/Smooth.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/ScriptableEvent.h"
#include "game/core/TimerBehaviour.h"
#include "game/units/SceneCameraObserver.h"
#include "game/units/SmoothDamp.h"
#include "game/units/SmoothFollow.h"
#include "game/units/SmoothRotate.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

namespace PondTest {
namespace {

using namespace Talvik::PondRush;

// Degrees about Y from the local rotation, so a parent's turn is not included. A yaw just below
// zero reads as nearly 360, which is why checks around zero go through DeltaAngle.
float Yaw(const engine::Transform& t) { return t.localEulerAngles().y; }

class CameraWorld : public ::testing::Test {
protected:
    // Declared before the world: listeners unsubscribe from it when the world goes.
    Talvik::ScriptableEvent fadeOut{"scene_fade_out"};
    engine::World world{5};

    // One physics tick and one frame per call.
    void Tick(int count = 1) {
        // 50 ticks make one second, which is how the tick counts in the tests turn into times.
        for (int i = 0; i < count; ++i) world.Step(0.02f);
    }
    engine::GameObject& Object(const char* name, const glm::vec3& position = glm::vec3(0.0f)) {
        engine::GameObject& o = world.CreateObject(name);
        o.transform().SetPosition(position);
        return o;
    }
};

// The members are initialised in the order they are declared, so rig must stay above follow. With
// the offset from SetUp the rig comes to rest at (10, 0, 20) + (0, 16, -13) = (10, 16, 7).
class SmoothFollowTest : public CameraWorld {
protected:
    engine::GameObject& rig = Object("Rig", {1.0f, 2.0f, 3.0f});
    SmoothFollow& follow = rig.AddComponent<SmoothFollow>();
    engine::GameObject& unit = Object("Unit", {10.0f, 0.0f, 20.0f});

    void SetUp() override { follow.SetOffset({0.0f, 16.0f, -13.0f}); }
};

// Without a target both the jump and the ticks must do nothing; the offset alone must not move the
// rig.
TEST_F(SmoothFollowTest, StickToTargetWithoutTargetLeavesTheRigAlone) {
    follow.StickToTarget();
    Tick(10);
    ExpectNear(rig.transform().position(), {1.0f, 2.0f, 3.0f});
}

TEST_F(SmoothFollowTest, StickToTargetJumpsToTargetPlusOffsetAndDropsTheGlideSpeed) {
    follow.SetTarget(&unit.transform());
    Tick(3); // gliding: the rig has picked up speed toward the unit
    // Makes sure there is a speed to drop, since the check for zero below would otherwise prove
    // nothing.
    ASSERT_GT(glm::length(follow.velocity()), 1.0f);

    follow.StickToTarget();
    ExpectNear(rig.transform().position(), {10.0f, 16.0f, 7.0f});
    EXPECT_EQ(follow.velocity(), glm::vec3(0.0f));
    // Resting on the spot: the old speed does not carry it past the unit.
    Tick(5);
    ExpectNear(rig.transform().position(), {10.0f, 16.0f, 7.0f});
}

// Runs engine::SmoothDamp next to the component, with the same smooth time and a 0.02 s step, and
// compares after every tick. A component that moved at another rate or more than once per tick
// would drift away from it.
TEST_F(SmoothFollowTest, GlidesWithTheEngineDampingOnThePhysicsStep) {
    follow.SetTarget(&unit.transform());
    follow.SetSmoothTime(0.5f);
    glm::vec3 expected = rig.transform().position();
    glm::vec3 velocity{0.0f};
    for (int i = 0; i < 20; ++i) {
        // The function updates velocity in place, so the same variable must be carried from tick
        // to tick.
        expected = engine::SmoothDamp(expected, unit.transform().position() + follow.GetOffset(), velocity, 0.5f, 0.02f);
        Tick();
        ExpectNear(rig.transform().position(), expected, 1e-3f);
    }
    // Six seconds, or twelve smooth times, is enough to settle.
    Tick(300);
    ExpectNear(rig.transform().position(), {10.0f, 16.0f, 7.0f}, 1e-2f);
}

// The rig is destroyed out of its target in mid-glide. It must stop where it is, without coasting
// on its old speed, and GetTarget() must give null instead of a stale pointer.
TEST_F(SmoothFollowTest, StopsWhenTheTargetIsDestroyed) {
    follow.SetTarget(&unit.transform());
    Tick(5);
    const glm::vec3 before = rig.transform().position();
    world.DestroyImmediate(unit);
    EXPECT_EQ(follow.GetTarget(), nullptr);
    Tick(5);
    ExpectNear(rig.transform().position(), before);
}

// SmoothDamp here is the component, not the engine function used above. It has no offset, so it
// ends on the target's own position.
TEST_F(CameraWorld, SmoothDampSettlesOnTheTargetItself) {
    engine::GameObject& mover = Object("Mover");
    auto& damp = mover.AddComponent<SmoothDamp>();
    engine::GameObject& target = Object("Target", {4.0f, 1.0f, -6.0f});
    damp.SetTarget(&target.transform());
    Tick();
    EXPECT_GT(glm::length(mover.transform().position()), 0.0f);
    Tick(300);
    ExpectNear(mover.transform().position(), {4.0f, 1.0f, -6.0f}, 1e-2f);
}

class SmoothRotateTest : public CameraWorld {
protected:
    engine::GameObject& rig = Object("Rig");
    SmoothRotate& rotate = rig.AddComponent<SmoothRotate>();
};

// Turning must not start by itself, or the rig would leave the rotation it was given at setup.
TEST_F(SmoothRotateTest, IdleUntilGivenATarget) {
    rig.transform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    EXPECT_FALSE(rotate.turning());
    Tick(10);
    EXPECT_NEAR(Yaw(rig.transform()), 30.0f, 1e-3f);
}

// Lambda grows by 0.06 per tick, a factor of 3 per second times 0.02 s. After 8 ticks the yaw is
// 0.48 * 90 = 43.2, after 16 lambda is 0.96, and the 17th passes 1 and ends exactly on the target.
TEST_F(SmoothRotateTest, DefaultFactorTurnsInAThirdOfASecond) {
    rotate.SetTargetEulers({0.0f, 90.0f, 0.0f});
    EXPECT_EQ(rotate.GetTargetEulers(), glm::vec3(0.0f, 90.0f, 0.0f));
    Tick(8); // lambda 0.48
    EXPECT_NEAR(Yaw(rig.transform()), 43.2f, 0.05f);
    Tick(8); // lambda 0.96: still turning
    EXPECT_TRUE(rotate.turning());
    EXPECT_LT(Yaw(rig.transform()), 90.0f);
    Tick(1); // lambda past 1 at 0.34 s
    EXPECT_FALSE(rotate.turning());
    EXPECT_NEAR(Yaw(rig.transform()), 90.0f, 1e-3f);
}

// A new target takes the current rotation as its start and sets progress back to 0. From about
// 43.2 degrees the first tick leads to 43.2 * 0.94, or about 40.6.
TEST_F(SmoothRotateTest, NewTargetMidTurnStartsFromTheCurrentOrientation) {
    rotate.SetTargetEulers({0.0f, 90.0f, 0.0f});
    Tick(8);
    const float midYaw = Yaw(rig.transform());
    ASSERT_GT(midYaw, 40.0f);

    rotate.SetTargetEulers({0.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(rotate.progress(), 0.0f);
    Tick();
    // One tick of the new turn: 6 % of the way back from where it was, not a jump.
    EXPECT_NEAR(Yaw(rig.transform()), midYaw * 0.94f, 0.1f);
    // With the tick above this makes 17, the length of a full turn at the default factor.
    Tick(16);
    EXPECT_NEAR(engine::DeltaAngle(Yaw(rig.transform()), 0.0f), 0.0f, 1e-3f);
}

// From 10 to 350 the short way is 20 degrees back through zero; the long way would pass through
// 180.
TEST_F(SmoothRotateTest, TurnsTheShorterWayRound) {
    rig.transform().SetLocalEulerAngles({0.0f, 10.0f, 0.0f});
    rotate.SetTargetEulers({0.0f, 350.0f, 0.0f});
    for (int i = 0; i < 17; ++i) {
        Tick();
        const float yaw = Yaw(rig.transform());
        // The yaw wraps at zero, so the short way shows up as two ranges: up to 10 and from 350
        // on. The margins allow for rounding.
        EXPECT_TRUE(yaw <= 10.001f || yaw >= 349.999f) << "yaw " << yaw << " after tick " << i;
    }
    EXPECT_NEAR(Yaw(rig.transform()), 350.0f, 1e-3f);
}

// The target is a local rotation. Turning in world space would cancel the parent's 45 degrees and
// leave a local yaw of -45.
TEST_F(SmoothRotateTest, TurnsTheLocalRotationUnderAParent) {
    engine::GameObject& parent = Object("Parent");
    parent.transform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    rig.transform().SetParent(&parent.transform(), false);
    rotate.SetTargetEulers({50.0f, 0.0f, 0.0f});
    Tick(20);
    const glm::vec3 local = rig.transform().localEulerAngles();
    EXPECT_NEAR(local.x, 50.0f, 1e-2f);
    EXPECT_NEAR(engine::DeltaAngle(local.y, 0.0f), 0.0f, 1e-2f);
}

// With a factor of 0 lambda would never grow, so the turn is completed inside SetTargetEulers,
// with no tick needed.
TEST_F(SmoothRotateTest, NonPositiveFactorTurnsAtOnce) {
    rotate.SetSmoothFactor(0.0f);
    rotate.SetTargetEulers({0.0f, 120.0f, 0.0f});
    EXPECT_FALSE(rotate.turning());
    EXPECT_NEAR(Yaw(rig.transform()), 120.0f, 1e-3f);
}

// The rig carries the follow, the rotation and the timer, and the observer steers all three. The
// observer is added in SetUp, once the objects it refers to exist.
class SceneCameraObserverTest : public CameraWorld {
protected:
    engine::GameObject& rig = Object("Rig");
    SmoothFollow& follow = rig.AddComponent<SmoothFollow>();
    SmoothRotate& rotate = rig.AddComponent<SmoothRotate>();
    Talvik::TimerBehaviour& timer = rig.AddComponent<Talvik::TimerBehaviour>();
    engine::GameObject& level = Object("Level", {0.0f, 0.0f, 5.0f});
    engine::GameObject& player = Object("Player", {8.0f, 0.0f, -3.0f});
    SceneCameraObserver* observer = nullptr;

    void SetUp() override {
        timer.StopTimer();
        // The observer is subscribed by the time a test begins, although onSceneFadeOut is
        // assigned after AddComponent. That works because the hookup waits for the scope to close,
        // so the fields must be filled inside it.
        engine::World::BuildScope scope(world);
        observer = &rig.AddComponent<SceneCameraObserver>();
        observer->camSmoothFollow = &follow;
        observer->camSmoothRotate = &rotate;
        observer->levelOffset = {0.0f, 40.0f, -30.0f};
        observer->playerOffset = {0.0f, 16.0f, -13.0f};
        observer->playerEulers = {50.0f, 0.0f, 0.0f};
        observer->timer = &timer;
        observer->onSceneFadeOut = &fadeOut;
    }
};

TEST_F(SceneCameraObserverTest, LevelViewJumpsAndPlayerViewGlidesAndTurns) {
    observer->FocusOnLevel(&level.transform());
    EXPECT_EQ(follow.GetTarget(), &level.transform());
    ExpectNear(rig.transform().position(), {0.0f, 40.0f, -25.0f});

    observer->SetPlayer(&player.transform());
    observer->FocusOnPlayer();
    EXPECT_EQ(follow.GetTarget(), &player.transform());
    EXPECT_EQ(follow.GetOffset(), glm::vec3(0.0f, 16.0f, -13.0f));
    EXPECT_FLOAT_EQ(follow.GetSmoothTime(), 0.6f);
    EXPECT_EQ(rotate.GetTargetEulers(), glm::vec3(50.0f, 0.0f, 0.0f));
    // Glides rather than jumps.
    Tick();
    EXPECT_GT(glm::distance(rig.transform().position(), glm::vec3(8.0f, 16.0f, -16.0f)), 1.0f);

    observer->FollowPlayer();
    EXPECT_FLOAT_EQ(follow.GetSmoothTime(), 0.3f);
    Tick(200);
    ExpectNear(rig.transform().position(), {8.0f, 16.0f, -16.0f}, 1e-2f);
    EXPECT_NEAR(rig.transform().localEulerAngles().x, 50.0f, 1e-2f);
}

// Target and offset must change together or not at all; the player's offset on the level target
// would give a wrong view.
TEST_F(SceneCameraObserverTest, PlayerViewWithoutAPlayerKeepsTheCurrentTarget) {
    observer->FocusOnLevel(&level.transform());
    observer->FocusOnPlayer();
    EXPECT_EQ(follow.GetTarget(), &level.transform());
    EXPECT_EQ(follow.GetOffset(), glm::vec3(0.0f, 40.0f, -30.0f));
}

// The checks at 0.9 s and 1.1 s enclose the default switch time without depending on the exact
// tick.
TEST_F(SceneCameraObserverTest, FadeOutSwitchesToThePlayerAfterTheSwitchTime) {
    observer->FocusOnLevel(&level.transform());
    observer->SetPlayer(&player.transform());
    fadeOut.Invoke();
    Tick(45); // 0.9 s
    EXPECT_EQ(follow.GetTarget(), &level.transform());
    Tick(10); // 1.1 s
    EXPECT_EQ(follow.GetTarget(), &player.transform());
}

TEST_F(SceneCameraObserverTest, ListensOnlyWhileEnabled) {
    EXPECT_TRUE(fadeOut.IsSubscribed(observer));
    observer->FocusOnLevel(&level.transform());
    observer->SetPlayer(&player.transform());
    observer->SetEnabled(false);
    EXPECT_FALSE(fadeOut.IsSubscribed(observer));
    fadeOut.Invoke();
    // Two seconds, well past the switch time, so a delayed switch would show.
    Tick(100);
    EXPECT_EQ(follow.GetTarget(), &level.transform());
}

// The timer sits on another object and so outlives the observer. Its end must not reach the
// destroyed component.
TEST_F(SceneCameraObserverTest, TimerFiringAfterTheObserverIsGoneDoesNothing) {
    engine::GameObject& timerHost = Object("TimerHost");
    auto& otherTimer = timerHost.AddComponent<Talvik::TimerBehaviour>();
    // Swapped before the fade-out, so that the observer starts this timer and not the one on the
    // rig.
    observer->timer = &otherTimer;
    observer->SetPlayer(&player.transform());
    fadeOut.Invoke();
    // Destroys the component only; the rig and its follow stay alive for the last check. No view
    // was ever focused, so a null target means that no switch took place.
    world.DestroyImmediate(*observer);
    Tick(100);
    EXPECT_EQ(follow.GetTarget(), nullptr);
}

} // namespace
} // namespace PondTest
