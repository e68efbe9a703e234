#pragma once
// Small hand-made matches for the toy registry, tails and ring spawns: units with the real agent,
// power, mover, path and tail components, and bare toys. The shared assets are declared before the
// world so they outlive every component that points at them.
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

    // A registered unit; registration order decides the agent id (0, 1, ...).
    Unit MakeUnit(const glm::vec3& position, float radius = 1.0f, bool withSpawner = false) {
        Unit u;
        engine::World::BuildScope scope(world);
        u.object = &world.CreateObject("Unit" + std::to_string(_units++));
        u.object->transform().SetPosition(position);
        u.mover = &u.object->AddComponent<engine::CharacterMover>(radius);
        u.power = &u.object->AddComponent<DeathMatchAgentPower>();
        u.path = &u.object->AddComponent<MovableUnitPath>();
        u.path->targetTransform = &u.object->transform();
        u.head = &u.object->AddComponent<SnakeHead>();
        u.head->unitPath = u.path;
        u.agent = &u.object->AddComponent<DeathMatchAgent>();
        u.agent->toysController = &toys;
        u.agent->deathMatchController = &dm;
        u.agent->power = u.power;
        u.agent->characterMover = u.mover;
        u.agent->snakeHead = u.head;
        if (withSpawner) {
            u.scaler = &u.object->AddComponent<DMScaleByPower>();
            u.scaler->agentPower = u.power;
            u.scaler->snakeHead = u.head;
            u.scaler->characterMover = u.mover;
            u.spawner = &u.object->AddComponent<HexaSpawner>();
            u.spawner->toyTemplate = &toyTemplate;
            u.spawner->toysController = &toys;
        }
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
