/*
 * Walks the spawn zones in order and instantiates a unit for each from one of two templates,
 * starting its agent before going on to the next zone. Both templates are looked up before the
 * loop, so a missing player template ends the spawn with an empty result and nothing half created.
 */
#include "game/pickups/DeathMatchUnitsSpawner.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/match/DeathMatchAgent.h"
#include "game/pickups/TemplatesList.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace Talvik::PondRush {

void DeathMatchUnitsSpawner::OnStart() {
    if (spawnOnStart) Spawn(0);
}

std::vector<engine::GameObject*> DeathMatchUnitsSpawner::Spawn(int /*count*/) {
    std::vector<engine::GameObject*> units;
    const engine::ObjectTemplate* player =
        unitsTemplates != nullptr ? unitsTemplates->GetTemplateWithId(playerTemplateId) : nullptr;
    const engine::ObjectTemplate* bot =
        unitsTemplates != nullptr ? unitsTemplates->GetTemplateWithId(botTemplateId) : nullptr;
    // Without the player's unit the bots would take id 0, which belongs to the player: create nothing.
    if (player == nullptr) {
        engine::Log::Error("DeathMatchUnitsSpawner: no unit template with id " + std::to_string(playerTemplateId));
        return units;
    }
    // A single zone needs no bot, so a missing bot template is an error only from two zones up.
    // The player is still created and the bot zones are skipped.
    if (bot == nullptr && settings.GetSpawnZonesCount() > 1)
        engine::Log::Error("DeathMatchUnitsSpawner: no unit template with id " + std::to_string(botTemplateId));

    const glm::vec3 origin = objectsRoot != nullptr ? objectsRoot->position() : glm::vec3(0.0f);
    const glm::quat turned = glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f));
    for (int i = 0; i < settings.GetSpawnZonesCount(); ++i) {
        const engine::ObjectTemplate* unitTemplate = i == 0 ? player : bot;
        if (unitTemplate == nullptr) continue;
        const SpawnZone& zone = settings.spawnZones[static_cast<std::size_t>(i)];
        // The zone gives only x and z, and the height comes from the root: a root at height 2 puts
        // a zone at (3, 9, 4) at height 2, not 11.
        engine::GameObject& unit = unitTemplate->Instantiate(
            world(), origin + glm::vec3(zone.position.x, 0.0f, zone.position.z), turned, objectsRoot);
        if (auto* agent = unit.GetComponent<DeathMatchAgent>()) agent->OnStart();
        units.push_back(&unit);
    }
    return units;
}

} // namespace Talvik::PondRush
