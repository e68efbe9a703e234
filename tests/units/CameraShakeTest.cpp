// The camera shake: its fade envelope, its repeatability, and the controller that applies it around
// the camera's resting pose.
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/ScriptableEvent.h"
#include "game/units/CameraController.h"
#include "game/units/CameraShake.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <vector>

namespace PondTest {
namespace {

using namespace Talvik::PondRush;

TEST(CameraShakeInstanceTest, FadesInThenOutAndStaysWithinTheMagnitude) {
    CameraShakeInstance shake(0.6f, 3.0f, 0.1f, 0.5f, 12.5f);
    float peak = 0.0f;
    float largest = 0.0f;
    int steps = 0;
    // The cap turns a shake that does not finish into a failed step count below instead of a test
    // that hangs.
    while (!shake.finished() && steps < 1000) {
        const glm::vec3 v = shake.Update(0.02f);
        ++steps;
        // Five updates of 0.02 s make up the 0.1 s fade-in, so full strength is due exactly here
        // and not before.
        if (steps == 5) {
            EXPECT_FLOAT_EQ(shake.fade(), 1.0f); // 0.1 s in
        } else if (steps < 5) {
            EXPECT_LT(shake.fade(), 1.0f);
        }
        peak = std::max(peak, shake.fade());
        // The magnitude bounds each axis by itself, so the components are compared and not the
        // length, which may be larger.
        largest = std::max({largest, std::abs(v.x), std::abs(v.y), std::abs(v.z)});
    }
    EXPECT_FLOAT_EQ(peak, 1.0f);
    // 0.1 s in, 0.5 s out.
    EXPECT_NEAR(steps, 30, 1);
    // The lower bound catches a shake that fades correctly but gives no movement; the upper one
    // leaves one percent for rounding.
    EXPECT_GT(largest, 0.05f);
    EXPECT_LE(largest, 0.6f * 1.01f);
}

TEST(CameraShakeInstanceTest, SameSeedSameShakeOtherSeedOtherShake) {
    CameraShakeInstance a(1.0f, 3.0f, 0.1f, 0.5f, 7.25f);
    CameraShakeInstance b(1.0f, 3.0f, 0.1f, 0.5f, 7.25f);
    // Differs from the other two in the last argument alone, the seed.
    CameraShakeInstance c(1.0f, 3.0f, 0.1f, 0.5f, -41.5f);
    float difference = 0.0f;
    for (int i = 0; i < 20; ++i) {
        const glm::vec3 va = a.Update(0.02f);
        EXPECT_EQ(va, b.Update(0.02f));
        // Differences are summed over 20 steps because two separate shakes may come close to each
        // other in a single frame.
        difference += glm::length(va - c.Update(0.02f));
    }
    EXPECT_GT(difference, 0.1f);
}

TEST(CameraShakeInstanceTest, ZeroFadesStartAtFullStrengthAndEndAtOnce) {
    CameraShakeInstance shake(1.0f, 3.0f, 0.0f, 0.0f, 3.5f);
    EXPECT_FLOAT_EQ(shake.fade(), 1.0f);
    EXPECT_FALSE(shake.finished());
    // With both fades at zero the shake still lasts until its first update, so it is at full
    // strength for one frame before it ends.
    shake.Update(0.02f);
    EXPECT_TRUE(shake.finished());
}

class CameraControllerTest : public ::testing::Test {
protected:
    Talvik::ScriptableEvent shakeEvent{"camera_shake"};
    engine::World world{21};
    engine::GameObject& cameraObject = world.CreateObject("Main Camera");
    CameraController* controller = nullptr;
    const glm::vec3 restPosition{1.0f, 2.0f, 3.0f};
    // The rest pose is turned and off the origin, so a controller that reset the camera to zero
    // would be caught.
    const glm::quat restRotation = engine::Transform::FromEuler({10.0f, 20.0f, 0.0f});

    void SetUp() override {
        cameraObject.transform().SetLocalPosition(restPosition);
        cameraObject.transform().SetLocalRotation(restRotation);
        // Start-up of the component waits until the scope closes. The channel must be assigned
        // before that, or the controller would have nothing to subscribe to.
        engine::World::BuildScope scope(world);
        controller = &cameraObject.AddComponent<CameraController>();
        controller->shakeEvent = &shakeEvent;
    }
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) world.Step(0.02f);
    }
    float RestRotationError() const {
        // For unit quaternions the dot product is 1 or -1 when both stand for the same rotation,
        // so the sign is dropped. The result is 0 at rest and falls below 0 as the camera turns
        // away.
        return std::abs(glm::dot(cameraObject.transform().localRotation(), restRotation)) - 1.0f;
    }
};

TEST_F(CameraControllerTest, RaisedChannelShakesAroundTheRestingPoseAndRestoresIt) {
    shakeEvent.Invoke();
    EXPECT_TRUE(controller->shaking());
    float moved = 0.0f;
    for (int i = 0; i < 20; ++i) {
        Tick();
        moved = std::max(moved, glm::distance(cameraObject.transform().localPosition(), restPosition));
    }
    EXPECT_GT(moved, 0.001f);
    // The bound works out at 0.18 units.
    EXPECT_LT(moved, 0.6f * 0.15f * 2.0f);
    Tick(20); // 0.8 s in all: the 0.6 s shake is over
    EXPECT_FALSE(controller->shaking());
    EXPECT_EQ(cameraObject.transform().localPosition(), restPosition);
    EXPECT_NEAR(RestRotationError(), 0.0f, 1e-6f);
}

TEST_F(CameraControllerTest, OverlappingShakesReturnToTheFirstRestingPose) {
    controller->Shake();
    Tick(5);
    controller->Shake(); // starts while the camera is off its rest
    EXPECT_EQ(controller->shakeCount(), 2u);
    // 1.2 s outlasts both shakes, the later one included.
    Tick(60);
    EXPECT_FALSE(controller->shaking());
    // Had the second shake taken the displaced pose as its rest, the camera would end up off by
    // that displacement.
    EXPECT_EQ(cameraObject.transform().localPosition(), restPosition);
}

TEST_F(CameraControllerTest, DisablingMidShakeRestoresThePoseAndStopsListening) {
    shakeEvent.Invoke();
    Tick(5);
    controller->SetEnabled(false);
    // No tick comes between disabling and these checks: the pose must be restored by the disabling
    // itself, since a disabled component gets no further update to do it in.
    EXPECT_FALSE(controller->shaking());
    EXPECT_EQ(cameraObject.transform().localPosition(), restPosition);
    EXPECT_FALSE(shakeEvent.IsSubscribed(controller));
    shakeEvent.Invoke();
    EXPECT_FALSE(controller->shaking());
}

TEST(CameraControllerDeterminismTest, SameSeedSameShake) {
    auto run = [](std::uint64_t seed) {
        engine::World world{seed};
        engine::GameObject& cameraObject = world.CreateObject("Main Camera");
        auto& controller = cameraObject.AddComponent<CameraController>();
        // Started directly, so no channel is needed. Only the world's seed differs between runs,
        // which means the shake's own seed must come from the world's generator.
        controller.Shake();
        std::vector<glm::vec3> positions;
        for (int i = 0; i < 15; ++i) {
            world.Step(0.02f);
            positions.push_back(cameraObject.transform().localPosition());
        }
        return positions;
    };
    EXPECT_EQ(run(4), run(4));
    EXPECT_NE(run(4), run(5));
}

} // namespace
} // namespace PondTest
