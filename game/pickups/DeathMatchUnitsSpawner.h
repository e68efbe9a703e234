#pragma once
// Puts one unit at the centre of each spawn zone: the player's in the first, a bot in every other,
// turned round, and registers each right away so the player is agent 0 and bots follow in zone order.
#include "game/pickups/ToysSpawnerSettings.h"

#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Talvik::PondRush {

class TemplatesList;

class DeathMatchUnitsSpawner : public engine::Component {
public:
    engine::Transform* objectsRoot = nullptr;
    const TemplatesList* unitsTemplates = nullptr;
    int playerTemplateId = 1;
    int botTemplateId = 2;
    bool spawnOnStart = true;
    // Only the zone positions are used.
    ToysSpawnerSettings settings;

    // Creates the units; the count is not used (the zones decide). Returns the created units.
    std::vector<engine::GameObject*> Spawn(int count);
    int GetObjectsCount() const { return settings.GetToysCount(); }

protected:
    void OnStart() override;
};

} // namespace Talvik::PondRush
