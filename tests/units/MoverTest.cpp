// The unit mover: turning, the speed ramps with their shared divisor, always-move, coasting.
#include "engine/physics/CharacterMover.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/units/InputControls.h"
#include "game/units/MoveableBody.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using Talvik::PondRush::InputControls;
using Talvik::PondRush::MoveableBody;

// One world and one input object serve each unit a test builds. The three pointers are null until
// Make runs and then follow the newest unit, so Tick and Yaw must not be called before it. The
// stick keeps its last SetAxis value from tick to tick and across calls to Make.
class Mover : public ::testing::Test {
protected:
    engine::World world{3};
    InputControls input;
    engine::GameObject* unit = nullptr;
    MoveableBody* mover = nullptr;
    engine::CharacterMover* body = nullptr;

    // A fresh unit; earlier ones of a table test swim on elsewhere without touching it.
    void Make(float yaw = 0.0f, bool alwaysMove = false, float speed = 5.0f) {
        // The components are wired while the scope is still open, so the unit is complete before
        // the first Step.
        engine::World::BuildScope scope(world);
        unit = &world.CreateObject("unit");
        unit->transform().SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
        body = &unit->AddComponent<engine::CharacterMover>(0.5f, 1.0f);
        mover = &unit->AddComponent<MoveableBody>();
        mover->characterMover = body;
        mover->inputControls = &input;
        mover->alwaysMove = alwaysMove;
        mover->movementSpeed = speed;
    }
    // One physics tick; returns the step the unit took.
    glm::vec3 Tick() {
        // A copy taken before the step, since the world moves the transform in place.
        const glm::vec3 before = unit->transform().position();
        world.Step(world.time().fixedDeltaTime);
        return unit->transform().position() - before;
    }
    // Folds the angle into a signed one, so that a small turn to the other side reads as -10 and
    // not 350. Exactly 180 stays 180.
    float Yaw() const {
        float y = unit->transform().eulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    }
};

TEST_F(Mover, StartRampBeginsAtZeroAndReachesFullSpeedAfterStartMoveTime) {
    Make();
    Tick(); // at rest: the first tick without input enters the stopping phase
    input.SetAxis(0, 1);
    const float full = 5.0f * 0.02f;
    // f = 1 - timeLeft / startMoveTime, with timeLeft counted down after each step.
    const std::pair<int, float> expected[] = {{1, 0.0f}, {2, 0.04f}, {3, 0.08f}, {13, 0.48f}, {25, 0.96f}, {26, 1.0f}, {40, 1.0f}};
    // Counts on across the rows, so each row only runs the ticks since the one before it, and step
    // holds the movement of the last of them.
    int tick = 0;
    for (auto [at, fraction] : expected) {
        glm::vec3 step(0.0f);
        while (tick < at) {
            step = Tick();
            ++tick;
        }
        EXPECT_NEAR(glm::length(step), full * fraction, 1e-4f) << "tick " << at;
    }
}

// The unit keeps full speed through tick 26 after the release, then loses 0.04 per tick: tick 39
// is thirteen losses later, 0.48, and tick 51 stands still.
TEST_F(Mover, ReleaseCoastsAtFullSpeedThenSlowsOverStartMoveTime) {
    Make();
    input.SetAxis(0, 1);
    // More ticks than the 26 a full start ramp takes, so the release happens at full speed.
    for (int i = 0; i < 40; ++i) Tick();
    input.SetAxis(0, 0);
    const float full = 5.0f * 0.02f;
    const std::pair<int, float> expected[] = {{1, 1.0f}, {26, 1.0f}, {27, 0.96f}, {39, 0.48f}, {50, 0.04f}, {51, 0.0f}, {60, 0.0f}};
    int tick = 0;
    for (auto [at, fraction] : expected) {
        glm::vec3 step(0.0f);
        while (tick < at) {
            step = Tick();
            ++tick;
        }
        EXPECT_NEAR(glm::length(step), full * fraction, 1e-4f) << "tick " << at;
        // A step of zero length has no direction to check.
        if (fraction > 0.0f) {
            EXPECT_GT(step.z, 0.0f) << "coasts straight on";
        }
    }
    // The stopping phase does not end when the speed reaches zero; the unit stays in it while
    // there is no input.
    EXPECT_TRUE(mover->isStopping());
}

// A tilt of 0.05 counts as no input. Without always-move the unit ends at rest, with it the unit
// takes full steps of 5 * 0.02 = 0.1.
TEST_F(Mover, SmallInputStopsUnlessAlwaysMove) {
    struct Case {
        bool alwaysMove;
        float expectedStep;
    };
    for (const Case& c : {Case{false, 0.0f}, Case{true, 0.1f}}) {
        Make(0.0f, c.alwaysMove);
        input.SetAxis(0.05f, 0.0f);
        glm::vec3 step(0.0f);
        // Only the last of the sixty steps is kept, long after any ramp has run out.
        for (int i = 0; i < 60; ++i) step = Tick();
        EXPECT_NEAR(glm::length(step), c.expectedStep, 1e-4f) << c.alwaysMove;
        if (c.alwaysMove) {
            // The stick points along x, so a sideways part here would mean that the small tilt had
            // steered the unit.
            EXPECT_NEAR(step.x, 0.0f, 1e-4f) << "straight on along its facing";
        }
    }
}

// Without always-move the direction of travel comes from the stick and the facing only catches up:
// the first step is pure +x while the yaw is still between 0 and 90.
TEST_F(Mover, SidewaysInputTurnsTowardItAndSwimsAlongTheStickWithoutAlwaysMove) {
    Make(0.0f, false);
    input.SetAxis(1, 0);
    const glm::vec3 first = Tick();
    EXPECT_GT(first.x, 0.0f);
    EXPECT_NEAR(first.z, 0.0f, 1e-5f) << "along the stick before the turn is complete";
    EXPECT_GT(Yaw(), 0.0f);
    EXPECT_LT(Yaw(), 90.0f);
    for (int i = 0; i < 100; ++i) Tick();
    EXPECT_NEAR(Yaw(), 90.0f, 0.5f);
}

// The tilt scales the speed: 0.5 * 5 * 0.02 = 0.05. No tick at rest comes before the input, so the
// start ramp does not cut these steps.
TEST_F(Mover, HalfTiltedStickSwimsAtHalfSpeed) {
    Make(0.0f, false);
    input.SetAxis(0, 0.5f);
    glm::vec3 step(0.0f);
    for (int i = 0; i < 5; ++i) step = Tick();
    EXPECT_NEAR(glm::length(step), 0.05f, 1e-4f);
}

// With always-move the step follows the facing instead, so the same sideways stick first gives a
// mix of +z and +x, and almost pure +x once the turn is done.
TEST_F(Mover, AlwaysMoveSwimsAlongTheTurningFacing) {
    Make(0.0f, true);
    input.SetAxis(1, 0);
    const glm::vec3 first = Tick();
    EXPECT_GT(first.z, 0.0f) << "still mostly facing +z";
    EXPECT_GT(first.x, 0.0f);
    EXPECT_NEAR(glm::length(first), 0.1f, 1e-4f) << "full speed at once";
    for (int i = 0; i < 100; ++i) Tick();
    const glm::vec3 later = Tick();
    EXPECT_NEAR(later.x, 0.1f, 1e-3f);
}

TEST_F(Mover, TurnsAlongTheShorterArc) {
    Make(170.0f, false);
    // Yaw 0 faces +z, so the sine of the wanted yaw goes on the x axis and the cosine on the
    // other.
    input.SetAxis(std::sin(glm::radians(-170.0f)), std::cos(glm::radians(-170.0f)));
    for (int i = 0; i < 3; ++i) Tick();
    // From 170 towards 190 (= -170) through 180, never back through 0.
    const float yaw = unit->transform().eulerAngles().y;
    // Uses the raw angle and not Yaw(), which would turn 185 into -175 and break the range check.
    EXPECT_GT(yaw, 170.0f);
    EXPECT_LT(yaw, 190.0f);
}

// Speed and bonus are added and held to at least 0.1, and the smoothing time is one over that sum:
// 5 + 3 gives 8 and 0.125, while 0 and -2 both give 0.1 and 10.
TEST_F(Mover, SpeedAndBonusSetTheTurnSmoothing) {
    struct Case {
        float speed;
        float bonus;
        float stepPerSecond;
        float smoothTime;
    };
    const Case cases[] = {{0.0f, 0.0f, 0.1f, 10.0f}, {5.0f, 3.0f, 8.0f, 0.125f}, {5.0f, 0.0f, 5.0f, 0.2f}, {-2.0f, 0.0f, 0.1f, 10.0f}};
    for (const Case& c : cases) {
        Make(0.0f, true, c.speed);
        mover->SetSpeedBonus(c.bonus);
        input.SetAxis(0, 1);
        const glm::vec3 step = Tick();
        // Always-move reaches full speed in the first tick, so one step divided by the tick length
        // is the speed.
        EXPECT_NEAR(glm::length(step) / 0.02f, c.stepPerSecond, 1e-3f) << c.speed << "+" << c.bonus;
        EXPECT_NEAR(mover->turnSmoothTime(), c.smoothTime * mover->rotationSpeedFactor, 1e-5f);
    }
}

// Switching the collider off stops the turning as well as the movement, even with always-move on
// and the stick held.
TEST_F(Mover, DisabledColliderNoLongerMoves) {
    Make(0.0f, true);
    input.SetAxis(1, 1);
    // One tick with the collider on first, so it is switched off in the middle of a turn.
    Tick();
    body->SetColliderEnabled(false);
    const glm::quat facing = unit->transform().rotation();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Tick(), glm::vec3(0.0f));
    EXPECT_EQ(unit->transform().rotation(), facing);
}

TEST_F(Mover, WithoutInputAssetNothingHappens) {
    Make(0.0f, true);
    // Make has already wired the input, so it has to be taken away again; always-move alone does
    // not carry the unit on.
    mover->SetInputControls(nullptr);
    EXPECT_EQ(Tick(), glm::vec3(0.0f));
}

} // namespace
