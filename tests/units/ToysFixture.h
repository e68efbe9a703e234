#pragma once
// Small hand-made matches for the toy registry, tails and ring spawns: units built by the game's unit
// builder with the agent, power, mover, path and tail parts, and bare toys. The shared assets are
// declared before the world so they outlive every component that points at them.
#include "app/UnitBuilder.h"

#include "engine/physics/CharacterMover.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"
#include "game/match/DeathMatchAgent.h"
#include "game/match/DeathMatchAgentPower.h"
#include "game/match/DeathMatchController.h"
#include "game/units/DMScaleByPower.h"
#include "game/units/DMToy.h"
#include "game/units/HexaSpawner.h"
#include "game/units/MovableUnitPath.h"
#include "game/units/SnakeHead.h"
#include "game/units/ToysController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace PondTest {

using namespace Talvik::PondRush;

struct Unit {
    engine::GameObject* object = nullptr;
    DeathMatchAgent* agent = nullptr;
    DeathMatchAgentPower* power = nullptr;
    engine::CharacterMover* mover = nullptr;
    MovableUnitPath* path = nullptr;
    SnakeHead* head = nullptr;
    HexaSpawner* spawner = nullptr;
    DMScaleByPower* scaler = nullptr;

    engine::Transform& transform() const { return object->transform(); }
    int id() const { return agent->GetAgentId(); }
};

class ToysFixture : public ::testing::Test {
protected:
    DeathMatchController dm;
    ToysController toys;
    engine::World world{7};

    ToysFixture() { toys.dmController = &dm; }

    engine::ObjectTemplate ToyTemplate() {
        return engine::ObjectTemplate("Toy", [this](engine::GameObject& root) {
            auto& toy = root.AddComponent<DMToy>();
            toy.toysController = &toys;
            toy.dmController = &dm;
        });
    }

    engine::GameObject& MakeToy(const glm::vec3& position) {
        return toyTemplate.Instantiate(world, position);
    }

    // A unit with the game's parts for the toy registry and tails (and the ring spawner with its scaler
    // when asked); registration order decides the agent id (0, 1, ...). The scaler keeps the component's
    // own ranges, which the scale tests read.
    Unit MakeUnit(const glm::vec3& position, float radius = 1.0f, bool withSpawner = false) {
        engine::World::BuildScope scope(world);
        engine::GameObject& root = world.CreateObject("Unit" + std::to_string(_units++));
        root.transform().SetPosition(position);
        pond::UnitLinks links;
        links.dmController = &dm;
        links.toys = &toys;
        links.toyTemplate = &toyTemplate;
        pond::UnitOptions options;
        options.moveableBody = false;
        options.magnet = false;
        options.powerups = false;
        options.deathTimer = false;
        options.labelAnchor = false;
        options.dress = false;
        options.look = false;
        options.scaleByPower = withSpawner;
        options.ringSpawner = withSpawner;
        pond::UnitSettings settings;
        settings.moverRadius = radius;
        settings.moverHeight = 2.0f;
        settings.trailWidthByPower = glm::vec2(0.0f);
        settings.moverRadiusByPower = {1.1f, 1.3f};
        settings.tailScaleByPower = {1.0f, 1.5f};
        const pond::UnitParts p = pond::BuildUnit(root, links, options, settings);
        Unit u{&root, p.agent, p.power, p.mover, p.path, p.head, p.hexa, p.scaler};
        units.push_back(u);
        return u;
    }

    // Closes the build scopes' work and registers the units (as the units spawner does).
    void Register() {
        for (Unit& u : units) u.agent->OnStart();
    }

    // First tick of every component (paths start, tails start empty).
    void FirstTick() { world.Step(world.time().fixedDeltaTime); }

    // Gives a unit n toys lying on its tail (ring-spawn style, no collection effects).
    std::vector<engine::GameObject*> GiveToys(Unit& u, const std::vector<glm::vec3>& positions) {
        std::vector<engine::GameObject*> out;
        for (const glm::vec3& p : positions) {
            engine::GameObject& toy = MakeToy(p);
            toys.InsertToy(u.id(), toy.transform());
            toy.GetComponent<DMToy>()->OnStartInsert(*u.object);
            u.head->InsertTail(toy.transform(), p);
            out.push_back(&toy);
        }
        return out;
    }

    std::vector<DeathMatchController::Collision> Contacts() const { return dm.queuedCollisions(); }

    engine::ObjectTemplate toyTemplate = ToyTemplate();
    std::vector<Unit> units;

private:
    int _units = 0;
};

} // namespace PondTest
