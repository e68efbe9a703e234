/*
 * Gives each physics test its own world plus helpers that create an object, place it and attach a
 * collider or mover in one call. Tests build a scene with the helpers, advance it with Tick and
 * then query the physics reference or read what listeners recorded.
 */
#pragma once
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>

namespace physics_test {

// A world with its physics, and shorthands for the shapes the tests place on the water.
class PhysicsTest : public ::testing::Test {
protected:
    // Must stay declared before physics: members initialise in declaration order, and physics is
    // fetched from this world.
    engine::World world{7};
    engine::PhysicsWorld& physics = world.Get<engine::PhysicsWorld>();

    engine::CharacterMover& AddMover(const std::string& name, glm::vec3 at, float radius = 0.5f) {
        engine::GameObject& obj = world.CreateObject(name);
        obj.transform().SetPosition(at);
        return obj.AddComponent<engine::CharacterMover>(radius, 2.0f);
    }
    engine::BoxCollider& AddBox(const std::string& name, glm::vec3 at, glm::vec3 size, float yawDegrees = 0.0f,
                                bool trigger = false) {
        engine::GameObject& obj = world.CreateObject(name);
        obj.transform().SetPosition(at);
        obj.transform().SetEulerAngles({0.0f, yawDegrees, 0.0f});
        return obj.AddComponent<engine::BoxCollider>(size, trigger);
    }
    engine::SphereCollider& AddSphere(const std::string& name, glm::vec3 at, float radius, bool trigger = false) {
        engine::GameObject& obj = world.CreateObject(name);
        obj.transform().SetPosition(at);
        return obj.AddComponent<engine::SphereCollider>(radius, trigger);
    }
    // A frame as long as the fixed step, so contacts are updated. Trigger tests call world.Step
    // with 0.001f instead when they want a frame without a physics tick.
    void Tick() { world.Step(world.time().fixedDeltaTime); }
};

} // namespace physics_test
