// A unit swimming into a wall: the mover slides along it and the wall normal is known while touching.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/units/InputControls.h"
#include "game/units/MoveableBody.h"
#include "game/units/SurfaceSlider.h"

#include <gtest/gtest.h>

namespace {

using namespace Talvik::PondRush;

// Given to both the wall and the slider's wallsLayer, which have to agree.
constexpr int kWallsLayer = 8;

TEST(MoverWall, NormalWhileTouchingAndProjections) {
    InputControls input;
    engine::World world{5};
    world.Get<engine::PhysicsWorld>();
    SurfaceSlider* slider = nullptr;
    engine::GameObject* unit = nullptr;
    {
        engine::World::BuildScope scope(world);
        auto& wall = world.CreateObject("wall");
        wall.SetLayer(kWallsLayer);
        wall.transform().SetPosition({0, 0, 3});
        wall.AddComponent<engine::BoxCollider>(glm::vec3(20, 2, 1));
        unit = &world.CreateObject("unit");
        auto& body = unit->AddComponent<engine::CharacterMover>(0.5f, 1.0f);
        auto& mover = unit->AddComponent<MoveableBody>();
        mover.characterMover = &body;
        mover.inputControls = &input;
        mover.movementSpeed = 5.0f;
        slider = &unit->AddComponent<SurfaceSlider>();
        slider->wallsLayer = kWallsLayer;
    }
    input.SetAxis(0, 1);
    // Forty steps at speed 5 would cover about 4 units in open water, well past the wall's centre
    // at z = 3.
    for (int i = 0; i < 40; ++i) world.Step(0.02f);
    EXPECT_LT(unit->transform().position().z, 2.0f) << "stopped by the wall";
    const glm::vec3 n = slider->normal();
    // The normal points from the wall back at the unit. Project takes out the part of a direction
    // along it, so (1, 0, 1) becomes (1, 0, 0).
    EXPECT_NEAR(n.z, -1.0f, 1e-3f);
    EXPECT_NEAR(glm::length(slider->Project({1, 0, 1}) - glm::vec3(1, 0, 0)), 0.0f, 1e-3f);
    EXPECT_EQ(slider->ProjectNonStick({0, 0, -1}), glm::vec3(0, 0, -1)) << "leading away keeps the direction";
    // A direction leading into the wall is flattened just as Project does it; the two differ for
    // directions leading away.
    EXPECT_NEAR(glm::length(slider->ProjectNonStick({1, 0, 1}) - glm::vec3(1, 0, 0)), 0.0f, 1e-3f);

    // Swimming away ends the contact.
    input.SetAxis(0, -1);
    for (int i = 0; i < 60; ++i) world.Step(0.02f);
    // With no contact the normal is zero rather than the last one seen, and Project then hands its
    // input back unchanged.
    EXPECT_EQ(slider->normal(), glm::vec3(0.0f));
    EXPECT_EQ(slider->Project({1, 0, 1}), glm::vec3(1, 0, 1));
}

} // namespace
