#pragma once
// Creates the player's unit at a spawn point.
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class ObjectTemplate;
class Transform;
}

namespace Talvik::PondRush {

class PlayerSpawner : public engine::Component {
public:
    const engine::ObjectTemplate* playerTemplate = nullptr;

    // A copy of playerTemplate at the point's position and rotation; nullptr (logged) without a template.
    engine::GameObject* SpawnPlayer(const engine::Transform& spawnPoint);
};

} // namespace Talvik::PondRush
