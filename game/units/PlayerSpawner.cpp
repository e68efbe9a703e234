/*
 * Checks the template before copying it into this component's own world, so callers must handle
 * nullptr both for an unset template and for one that is not valid.
 */
#include "game/units/PlayerSpawner.h"

#include "engine/core/Log.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Transform.h"

namespace Talvik::PondRush {

engine::GameObject* PlayerSpawner::SpawnPlayer(const engine::Transform& spawnPoint) {
    if (playerTemplate == nullptr || !playerTemplate->valid()) {
        engine::Log::Error("PlayerSpawner: no player template to spawn");
        return nullptr;
    }
    return &playerTemplate->Instantiate(world(), spawnPoint.position(), spawnPoint.rotation());
}

} // namespace Talvik::PondRush
