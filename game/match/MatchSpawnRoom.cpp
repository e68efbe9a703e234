/*
 * Computes an upper bound on the toys a match can hold and reserves list capacity for it, so the
 * lists need not grow during play. The inputs are gathered from the controller, its agents, its
 * timer and the level's spawners into a ToySources, which MostToys turns into one number without
 * touching the scene. That number then sizes the containers' child lists, the mesh render list and
 * the pick-up effect. Agents and level objects have to exist beforehand, since they are counted as
 * they stand.
 */
#include "game/match/MatchSpawnRoom.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/EventByTime.h"
#include "game/match/DMGameController.h"
#include "game/match/DeathMatchAgent.h"
#include "game/match/DeathMatchController.h"
#include "game/match/DeathMatchTimer.h"
#include "game/match/GameLevelMono.h"
#include "game/pickups/AreaSpawner.h"
#include "game/pickups/FxManager.h"
#include "game/pickups/MathPowerupsSpawner.h"
#include "game/units/HexaSpawner.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Talvik::PondRush {

namespace {

// Timed events a clock of `seconds` can raise, one more than fits for rounding.
std::size_t Firings(float seconds, float period) {
    // Written as negated comparisons so that NaN also gives 0, and so that a zero period never
    // reaches the division.
    if (!(period > 0.0f) || !(seconds > 0.0f)) return 0;
    // A 120 second match with a 10 second period gives 12 + 1 = 13.
    return static_cast<std::size_t>(std::floor(seconds / period)) + 1;
}

// Casting a negative count straight to size_t would wrap to a huge number and ruin the bound.
std::size_t Positive(int n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

std::size_t ChildCount(const engine::Transform* t) { return t != nullptr ? t->childCount() : 0; }

} // namespace

// Example: 100 toys now, 120 seconds, 5 toys every 10 seconds, 4 gates, 2 more gates every 30
// seconds, 3 boosters and rings of 10. Top-ups add 13 * 5 = 65, new gates are 5 * 2 = 10, and the
// rings add (4 + 10 + 3) * 10 = 170, so the result is 335.
std::size_t MostToys(const ToySources& s) {
    const std::size_t ring = Positive(s.mostPerRing);
    const std::size_t topUps = s.topUpCount > 0 ? Firings(s.matchSeconds, s.topUpPeriod) : 0;
    const std::size_t newGates = Firings(s.matchSeconds, s.gateTopUpPeriod) * Positive(s.gatesPerTopUp);
    const std::size_t topUpToys =
        topUps * std::min(Positive(s.topUpCount), static_cast<std::size_t>(AreaSpawner::kMaxObjectsPerSpawn));
    return s.toysNow + topUpToys + (s.gatesNow + newGates + s.boostersNow) * ring;
}

void ReserveRoomForMatchSpawns(DMGameController& controller) {
    GameLevelMono* level = controller.gameLevel();
    AreaSpawner* toys = level != nullptr ? level->GetToysSpawner() : nullptr;
    // Without a toy container there is nothing to size, so no list gets room, not even the
    // effect's.
    if (toys == nullptr || toys->objectsRoot == nullptr) return;

    // Where the units' rings put their toys (the toy container, unless a unit was wired elsewhere).
    std::vector<engine::Transform*> containers{toys->objectsRoot};
    ToySources sources;
    if (controller.dmController != nullptr)
        for (const auto& [id, agent] : controller.dmController->GetAgents()) {
            const HexaSpawner* hexa = agent != nullptr ? agent->gameObject().GetComponent<HexaSpawner>() : nullptr;
            if (hexa == nullptr) continue;
            // Units may have different ring caps, and any of them may trigger a ring, so the
            // largest counts.
            sources.mostPerRing = std::max(sources.mostPerRing, hexa->maxSpawnCount);
            if (hexa->rootTransform != nullptr &&
                std::find(containers.begin(), containers.end(), hexa->rootTransform) == containers.end())
                containers.push_back(hexa->rootTransform);
        }
    for (const engine::Transform* container : containers) sources.toysNow += container->childCount();
    // Without a timer the match length is 0, which drops the timed top-ups and leaves the present
    // toys and their possible rings.
    sources.matchSeconds = controller.dmTimer != nullptr ? controller.dmTimer->matchTime : 0.0f;
    sources.topUpPeriod = static_cast<float>(controller.additionalSpawnPeriod);
    sources.topUpCount = controller.additionalSpawnCount;
    if (const MathPowerupsSpawner* gates = level->GetMathSpawner()) {
        sources.gatesNow = ChildCount(gates->objectsRoot);
        // A top-up that does not loop leaves the period at 0, and Firings then counts no new
        // gates.
        if (level->mathTopUp != nullptr && level->mathTopUp->loop) {
            sources.gateTopUpPeriod = level->mathTopUp->delay;
            sources.gatesPerTopUp = gates->objectsCount;
        }
    }
    if (const AreaSpawner* boosters = level->GetPowerupsSpawner()) sources.boostersNow = ChildCount(boosters->objectsRoot);

    const std::size_t most = MostToys(sources);
    // Cannot wrap below zero, because MostToys starts from toysNow and adds only non-negative
    // terms.
    const std::size_t newToys = most - sources.toysNow;
    // Any container may get every new toy.
    for (engine::Transform* container : containers) container->ReserveChildren(container->childCount() + newToys);

    // Every mesh of a toy may be on at once (its trail included).
    std::size_t meshesPerToy = 0;
    // The first child of each container serves as the sample, and the largest mesh count wins.
    // Empty containers are skipped, since they have no child 0.
    for (const engine::Transform* container : containers)
        if (container->childCount() > 0)
            meshesPerToy = std::max(
                meshesPerToy, container->GetChild(0)->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true).size());
    engine::World& world = controller.world();
    // The reservation is a total, so the meshes already listed are added to those of the new toys.
    engine::RenderList<engine::MeshRenderer>::Reserve(
        world, engine::RenderList<engine::MeshRenderer>::For(world).size() + newToys * meshesPerToy);

    // The player's pick-up burst shows once per toy collected: as many can be on at once as toys
    // can be collected within its lifetime.
    if (FxManager* fx = FxManager::Instance()) fx->ReserveRoom(FxType::DuckyTake, most);
}

} // namespace Talvik::PondRush
