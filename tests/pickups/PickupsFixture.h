#pragma once
// A small match-free stage for pick-up tests: a world, the registries and units carrying the
// components that pick-ups talk to.
#include "app/UnitBuilder.h"

#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"
#include "game/match/DeathMatchAgent.h"
#include "game/match/DeathMatchAgentPower.h"
#include "game/match/DeathMatchController.h"
#include "game/match/DeathMatchGameStatistics.h"
#include "game/pickups/CoinsController.h"
#include "game/pickups/PowerupsController.h"
#include "game/pickups/PowerupsSettings.h"
#include "game/pickups/SimpleMagnet.h"
#include "game/pickups/UnitMagnetController.h"
#include "game/units/HexaSpawner.h"
#include "game/units/MoveableBody.h"
#include "game/units/ToysController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace PickupsTest {

using namespace Talvik::PondRush;

inline const std::string kUnitTag = "Unit";

struct Unit {
    engine::GameObject* root = nullptr;
    engine::CharacterMover* mover = nullptr;
    DeathMatchAgent* agent = nullptr;
    DeathMatchAgentPower* power = nullptr;
    MoveableBody* body = nullptr;
    SimpleMagnet* magnet = nullptr;
    UnitMagnetController* magnetController = nullptr;
    PowerupsController* powerups = nullptr;
    HexaSpawner* hexa = nullptr;
};

class Stage {
public:
    explicit Stage(std::uint64_t seed = 7) : world(seed) {
        coins.OnAwake();
        toys.OnAwake();
        // A toy template that only counts: the ring spawner's requests can be read off it.
        toyTemplate = engine::ObjectTemplate{"Toy", [this](engine::GameObject&) { ++toysMade; }};
    }

    // `wire` runs inside the build, before any creation hook, for extra children and references.
    Unit MakeUnit(const std::string& name, const glm::vec3& position = glm::vec3(0.0f),
                  const std::function<void(Unit&)>& wire = nullptr, bool withHexa = true) {
        engine::World::BuildScope scope(world);
        engine::GameObject& root = world.CreateObject(name);
        root.transform().SetPosition(position);
        pond::UnitLinks links;
        links.dmController = &dm;
        links.toys = &toys;
        links.coins = &coins;
        links.statistics = &stats;
        links.powerups = &settings;
        links.toyTemplate = &toyTemplate;
        pond::UnitOptions options;
        options.tail = false;
        options.scaleByPower = false;
        options.ringSpawner = withHexa;
        options.deathTimer = false;
        options.labelAnchor = false;
        options.dress = false;
        options.look = false;
        pond::UnitSettings unitSettings;
        unitSettings.moverHeight = 2.0f;
        const pond::UnitParts p = pond::BuildUnit(root, links, options, unitSettings);
        Unit u{&root, p.mover, p.agent, p.power, p.body, p.magnet, p.magnetController, p.powerups, p.hexa};
        if (u.hexa != nullptr) u.hexa->startHexaRing = 1;
        if (wire) wire(u);
        return u;
    }

    // Frames of exactly one physics step each.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }

    // Shared assets outlive the scene, as in the game: declared before the world, destroyed after it.
    CoinsController coins;
    ToysController toys;
    DeathMatchController dm;
    DeathMatchGameStatistics stats;
    PowerupsSettings settings;
    engine::ObjectTemplate toyTemplate;
    int toysMade = 0;
    engine::World world;
    engine::PhysicsWorld& physics = world.Get<engine::PhysicsWorld>();
};

} // namespace PickupsTest
