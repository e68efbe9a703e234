// What drives the view: the rig offset and the field of view by power, the field of view by joystick
// and by a model's rotation.
#include "units/VectorExpect.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/match/DeathMatchAgentPower.h"
#include "game/units/CameraFOVByObjectRotation.h"
#include "game/units/CameraFOVDMPower.h"
#include "game/units/CameraFieldOfViewUpdate.h"
#include "game/units/CameraSmoothFollowDMPower.h"
#include "game/units/InputControls.h"
#include "game/units/SmoothFollow.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <vector>

namespace PondTest {
namespace {

using namespace Talvik::PondRush;

class CameraPowerWorld : public ::testing::Test {
protected:
    engine::World world{9};
    engine::GameObject& unit = world.CreateObject("Unit");
    DeathMatchAgentPower& power = unit.AddComponent<DeathMatchAgentPower>();
    engine::GameObject& cameraObject = world.CreateObject("Main Camera");
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();

    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) world.Step(0.02f);
    }
    void SetPower(int value) { power.ChangePower(value - power.GetPower()); }
};

class CameraOffsetByPowerTest : public CameraPowerWorld {
protected:
    engine::GameObject& rig = world.CreateObject("Rig");
    SmoothFollow& follow = rig.AddComponent<SmoothFollow>();
    CameraSmoothFollowDMPower& byPower = rig.AddComponent<CameraSmoothFollowDMPower>();

    void SetUp() override {
        follow.SetOffset({0.0f, 10.0f, -10.0f});
        byPower.smoothFollow = &follow;
        byPower.minOffset = {0.0f, 10.0f, -10.0f};
        byPower.maxOffset = {0.0f, 30.0f, -30.0f};
        byPower.maxPower = 100;
    }
};

TEST_F(CameraOffsetByPowerTest, OffsetRunsAlongTheCurveAndHoldsTheFarEndPastMaxPower) {
    struct Case {
        int power;
        float y; // the offset is (0, y, -y)
    };
    const std::vector<Case> linear = {{0, 10.0f}, {1, 10.2f}, {50, 20.0f}, {100, 30.0f}, {150, 30.0f}, {5000, 30.0f}};
    for (const Case& c : linear) {
        SCOPED_TRACE(c.power);
        ExpectNear(byPower.OffsetForPower(c.power), {0.0f, c.y, -c.y});
    }
    // An eased curve (flat at both ends): a quarter of the power is 15.6 % of the way.
    byPower.valueCurve = engine::Curve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    const std::vector<Case> eased = {{0, 10.0f}, {25, 13.125f}, {50, 20.0f}, {75, 26.875f}, {100, 30.0f}, {200, 30.0f}};
    for (const Case& c : eased) {
        SCOPED_TRACE(c.power);
        ExpectNear(byPower.OffsetForPower(c.power), {0.0f, c.y, -c.y});
    }
}

TEST_F(CameraOffsetByPowerTest, WritesTheRigOffsetEveryFrameOnceAPowerIsSet) {
    SetPower(60);
    Tick();
    // No power source yet: the rig keeps its own offset.
    EXPECT_EQ(follow.GetOffset(), glm::vec3(0.0f, 10.0f, -10.0f));

    byPower.SetUnitPower(&power);
    Tick();
    ExpectNear(follow.GetOffset(), {0.0f, 22.0f, -22.0f});
    SetPower(150);
    Tick();
    ExpectNear(follow.GetOffset(), {0.0f, 30.0f, -30.0f});
}

TEST_F(CameraOffsetByPowerTest, KeepsTheLastOffsetWhenTheUnitIsGone) {
    byPower.SetUnitPower(&power);
    SetPower(50);
    Tick();
    world.DestroyImmediate(unit);
    Tick(3);
    ExpectNear(follow.GetOffset(), {0.0f, 20.0f, -20.0f});
    EXPECT_EQ(byPower.GetUnitPower(), nullptr);
}

class CameraFOVByPowerTest : public CameraPowerWorld {
protected:
    engine::GameObject& rig = world.CreateObject("Rig");
    CameraFOVDMPower& byPower = rig.AddComponent<CameraFOVDMPower>();
};

TEST_F(CameraFOVByPowerTest, TargetFollowsTheUnclampedPowerShareUpToASaneLimit) {
    struct Case {
        int power;
        float target;
    };
    // Defaults: 50 at no power, 90 at 100; 150 aims past the maximum.
    const std::vector<Case> cases = {{0, 50.0f}, {50, 70.0f}, {100, 90.0f}, {150, 110.0f}, {200, 130.0f},
                                     {10000, 170.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        EXPECT_NEAR(byPower.TargetForPower(c.power), c.target, 1e-3f);
    }
}

TEST_F(CameraFOVByPowerTest, ViewEasesPastTheMaximumForPower150) {
    byPower.valueSpeed = 10.0f; // 20 % of the gap per physics tick
    camera.fieldOfView = 50.0f;
    byPower.SetUnitPower(&power);
    SetPower(150);
    Tick(); // the first physics tick runs before the first frame has set the target
    EXPECT_FLOAT_EQ(camera.fieldOfView, 50.0f);
    EXPECT_FLOAT_EQ(byPower.fieldOfViewTarget(), 110.0f);
    Tick();
    EXPECT_NEAR(camera.fieldOfView, 62.0f, 1e-3f);
    Tick(100);
    EXPECT_NEAR(camera.fieldOfView, 110.0f, 1e-2f);
    EXPECT_GT(camera.fieldOfView, byPower.maxFieldOfView);
}

TEST_F(CameraFOVByPowerTest, WithoutAPowerTheViewEasesToTheMinimum) {
    camera.fieldOfView = 65.0f;
    byPower.valueSpeed = 10.0f;
    Tick(100);
    EXPECT_EQ(byPower.GetCamera(), &camera); // the main camera, found on the first tick
    EXPECT_NEAR(camera.fieldOfView, 50.0f, 1e-2f);
}

TEST_F(CameraFOVByPowerTest, DefaultSpeedIsAGentleGlide) {
    camera.fieldOfView = 50.0f;
    byPower.SetUnitPower(&power);
    SetPower(100);
    Tick(2);
    // 0.3 per second of the 40-degree gap over one physics step.
    EXPECT_NEAR(camera.fieldOfView, 50.0f + 40.0f * 0.006f, 1e-3f);
}

TEST_F(CameraPowerWorld, JoystickFieldOfViewWidensWithTheStickUpToTheMaximum) {
    InputControls input;
    auto& byStick = cameraObject.AddComponent<CameraFieldOfViewUpdate>();
    byStick.inputControls = &input;
    struct Case {
        float x, y, target;
    };
    const std::vector<Case> cases = {
        {0.0f, 0.0f, 40.0f}, {0.3f, 0.4f, 50.0f}, {0.6f, -0.8f, 60.0f}, {-1.0f, 1.0f, 60.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        input.SetAxis(c.x, c.y);
        Tick();
        EXPECT_NEAR(byStick.fieldOfViewTarget(), c.target, 1e-3f);
    }
    // The view itself eases toward the target.
    byStick.valueSpeed = 10.0f;
    input.SetAxis(0.0f, 0.0f);
    Tick(100);
    EXPECT_NEAR(camera.fieldOfView, 40.0f, 1e-2f);
}

TEST_F(CameraPowerWorld, RotationFieldOfViewTreatsBothTurnDirectionsAlike) {
    engine::GameObject& model = world.CreateObject("Model");
    auto& byRotation = cameraObject.AddComponent<CameraFOVByObjectRotation>();
    byRotation.cam = &camera;
    byRotation.SetTarget(&model.transform());
    struct Case {
        float yaw, fov;
    };
    // Defaults 60 -> 55 with a linear curve: the view narrows as the model turns away from rest.
    const std::vector<Case> cases = {{0.0f, 60.0f},  {90.0f, 57.5f}, {180.0f, 55.0f},
                                     {270.0f, 57.5f}, {-90.0f, 57.5f}, {315.0f, 58.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        model.transform().SetLocalEulerAngles({0.0f, c.yaw, 0.0f});
        Tick();
        EXPECT_NEAR(camera.fieldOfView, c.fov, 1e-3f);
    }
    EXPECT_NEAR(CameraFOVByObjectRotation::TurnShare(270.0f), CameraFOVByObjectRotation::TurnShare(90.0f), 1e-6f);
    EXPECT_NEAR(CameraFOVByObjectRotation::TurnShare(720.0f + 45.0f), 0.25f, 1e-6f);
}

} // namespace
} // namespace PondTest
