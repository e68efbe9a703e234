// The small look components of a unit: label facing the camera, shadow fixer, foot-step heading,
// effect point and the player spawner.
#include "units/VectorExpect.h"
#include "engine/render/Camera.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Unseen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"
#include "game/units/LookAtCamera.h"
#include "game/units/PlayerSpawner.h"
#include "game/units/UnitFxPoint.h"
#include "game/units/UnitMovestepsController.h"
#include "game/units/UnitShadowRotationFixer.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace PondTest {
namespace {

using namespace Talvik::PondRush;

class CameraUnitLookTest : public ::testing::Test {
protected:
    engine::World world{13};
    engine::GameObject& unit = world.CreateObject("Unit");

    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) world.Step(0.02f);
    }
};

TEST_F(CameraUnitLookTest, LabelKeepsFacingTheMainCamera) {
    engine::GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.AddComponent<engine::Camera>();
    cameraObject.transform().SetPosition({0.0f, 16.0f, -13.0f});
    engine::GameObject& label = world.CreateObject("Label", &unit.transform());
    label.AddComponent<LookAtCamera>();
    // Only the parent moves. The label has no offset of its own, so it stands at (5, 0, 2) and
    // must aim from its world position: (0, 16, -13) minus that is (-5, 16, -15).
    unit.transform().SetPosition({5.0f, 0.0f, 2.0f});
    Tick();
    ExpectNear(label.transform().forward(), glm::normalize(glm::vec3(-5.0f, 16.0f, -15.0f)));
    // The camera moves on: the label turns with it.
    cameraObject.transform().SetPosition({5.0f, 10.0f, 12.0f});
    Tick();
    ExpectNear(label.transform().forward(), glm::normalize(glm::vec3(0.0f, 10.0f, 10.0f)));
}

TEST_F(CameraUnitLookTest, ShadowCancelsTheBodyTurn) {
    engine::GameObject& body = world.CreateObject("Body", &unit.transform());
    engine::GameObject& shadow = world.CreateObject("Shadow", &body.transform());
    shadow.AddComponent<UnitShadowRotationFixer>().target = &body.transform();
    // As a child of the body the shadow inherits its turn, so the component has to cancel it again
    // after each change. The 15 degree tilt shows that more than the yaw is undone.
    for (float yaw : {40.0f, 135.0f, 300.0f}) {
        SCOPED_TRACE(yaw);
        body.transform().SetLocalEulerAngles({0.0f, yaw, 15.0f});
        Tick();
        // Compares the world rotation with the identity, whose w comes first in the constructor.
        // The absolute value is needed because a quaternion and its negative are the same
        // rotation.
        EXPECT_NEAR(std::abs(glm::dot(shadow.transform().rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f))), 1.0f, 1e-5f);
    }
}

TEST_F(CameraUnitLookTest, FootStepsFollowTheHeadingWithinTheWobble) {
    engine::GameObject& steps = world.CreateObject("Steps", &unit.transform());
    auto& particles = steps.AddComponent<engine::ParticleSystem>();
    auto& controller = unit.AddComponent<UnitMovestepsController>();
    controller.movestepsParticles = &particles;
    // With a heading of 90 degrees and the default wobble of 30 to either side, the start rotation
    // must stay between 60 and 120 degrees. The particle system holds it in radians, hence the
    // conversions below.
    unit.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});

    // Both start beyond the far end of the expected range, so the first sample replaces them.
    float low = 10.0f;
    float high = -10.0f;
    for (int i = 0; i < 200; ++i) {
        Tick();
        low = std::min(low, particles.startRotation);
        high = std::max(high, particles.startRotation);
    }
    EXPECT_GE(low, glm::radians(60.0f) - 1e-5f);
    EXPECT_LE(high, glm::radians(120.0f) + 1e-5f);
    EXPECT_LT(low, glm::radians(70.0f)); // the wobble is used on both sides
    EXPECT_GT(high, glm::radians(110.0f));

    // With no wobble the rotation must be the bare heading, which also shows that the setting is
    // read again on each step.
    controller.randomDirection = 0.0f;
    Tick();
    EXPECT_NEAR(particles.startRotation, glm::radians(90.0f), 1e-4f);
}

// Unseen (nothing draws the world), the wobble's own draws are skipped, but never draws from the
// world's generator: those are part of the match.
struct StepsDrawCase {
    const char* name;
    bool unseen;
    bool ownGenerator;
    // The two expectations say whether that generator must have moved on after the steps, not how
    // many numbers were taken from it.
    bool worldDraws;
    bool ownDraws;
};

class FootStepDraws : public ::testing::TestWithParam<StepsDrawCase> {};

TEST_P(FootStepDraws, OnlyTheLookGeneratorIsSparedWhereNothingIsDrawn) {
    const StepsDrawCase c = GetParam();
    engine::World world{13};
    // Marked before the unit and its components are made, so they find the world unseen from the
    // start.
    if (c.unseen) engine::MarkUnseen(world);
    engine::Random own{5};
    engine::GameObject& unit = world.CreateObject("Unit");
    auto& particles = world.CreateObject("Steps", &unit.transform()).AddComponent<engine::ParticleSystem>();
    auto& controller = unit.AddComponent<UnitMovestepsController>();
    controller.movestepsParticles = &particles;
    // Left unset, the controller draws its wobble from the world's generator instead.
    if (c.ownGenerator) controller.random = &own;
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60.0f);
    // Fresh generators with the same seeds serve as a reference. If nothing was drawn, both give
    // the same next number; a difference means the stepped one has moved on. Other code drawing
    // from this world would upset the comparison.
    engine::World untouchedWorld{13};
    engine::Random untouchedOwn{5};
    EXPECT_EQ(world.random().NextU32() != untouchedWorld.random().NextU32(), c.worldDraws);
    EXPECT_EQ(own.NextU32() != untouchedOwn.NextU32(), c.ownDraws);
}

// The last case is the one to keep in mind: although unseen, the controller must still draw from
// the world's generator, because skipping there would shift the numbers that the rest of the match
// receives.
INSTANTIATE_TEST_SUITE_P(Cases, FootStepDraws,
                         ::testing::Values(StepsDrawCase{"DrawnOwn", false, true, false, true},
                                           StepsDrawCase{"UnseenOwn", true, true, false, false},
                                           StepsDrawCase{"UnseenWorlds", true, false, true, false}),
                         [](const ::testing::TestParamInfo<StepsDrawCase>& info) { return std::string(info.param.name); });

TEST_F(CameraUnitLookTest, EffectPointAddsThePointsLocalPositionAndAScatter) {
    unit.transform().SetPosition({3.0f, 0.0f, -4.0f});
    engine::GameObject& point = world.CreateObject("FxPoint", &unit.transform());
    point.transform().SetLocalPosition({0.0f, 1.5f, 0.5f});
    auto& fx = unit.AddComponent<UnitFxPoint>();
    // The unit is not turned, so the expected point is a plain sum: (3, 0, -4) plus (0, 1.5, 0.5)
    // gives (3, 1.5, -3.5).
    fx.unitFxPoint = &point.transform();

    // No scatter set: the exact point.
    ExpectNear(fx.GetFxPosition(), {3.0f, 1.5f, -3.5f});
    fx.randomOffset = {1.0f, 0.0f, 2.0f};
    // A range alone must change nothing while the switch is off.
    fx.useRandomOffset = false;
    ExpectNear(fx.GetFxPosition(), {3.0f, 1.5f, -3.5f});

    fx.useRandomOffset = true;
    bool scattered = false;
    for (int i = 0; i < 100; ++i) {
        const glm::vec3 p = fx.GetFxPosition() - glm::vec3(3.0f, 1.5f, -3.5f);
        EXPECT_LE(std::abs(p.x), 1.0f);
        // A range of 0 on an axis means no scatter there, so the height stays exact.
        EXPECT_FLOAT_EQ(p.y, 0.0f);
        EXPECT_LE(std::abs(p.z), 2.0f);
        // A z beyond 1 can only come from that axis's own range of 2; scattering z by the range of
        // x would stay within 1 and fail the check below.
        scattered = scattered || std::abs(p.z) > 1.0f;
    }
    EXPECT_TRUE(scattered);
}

TEST_F(CameraUnitLookTest, SpawnerPlacesThePlayerOnThePointAndSurvivesAMissingTemplate) {
    // The builder tags the root, so finding the tag on the spawned object proves that it was made
    // from this template.
    engine::ObjectTemplate duck("Duck", [](engine::GameObject& root) { root.SetTag("Unit"); });
    auto& spawner = unit.AddComponent<PlayerSpawner>();
    engine::GameObject& point = world.CreateObject("SpawnPoint");
    point.transform().SetPosition({2.0f, 0.0f, 9.0f});
    point.transform().SetEulerAngles({0.0f, 180.0f, 0.0f});

    // Without a template the spawner returns null and leaves it to the caller to check.
    EXPECT_EQ(spawner.SpawnPlayer(point.transform()), nullptr);

    spawner.playerTemplate = &duck;
    engine::GameObject* player = spawner.SpawnPlayer(point.transform());
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->CompareTag("Unit"));
    ExpectNear(player->transform().position(), {2.0f, 0.0f, 9.0f});
    // The half turn of the spawn point takes forward from plus z to minus z, so the rotation is
    // copied along with the position.
    ExpectNear(player->transform().forward(), {0.0f, 0.0f, -1.0f});
}

} // namespace
} // namespace PondTest
