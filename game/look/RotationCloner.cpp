/*
 * Mixes two sets of local Euler angles axis by axis and writes the result as a world rotation,
 * once per call; with no rotator linked it warns and changes nothing.
 */
#include "game/look/RotationCloner.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Talvik::Animations {

void RotationCloner::CloneRotation() {
    if (rotator == nullptr) {
        engine::Log::Warning("RotationCloner: " + gameObject().name() + " has no rotator");
        return;
    }
    const glm::vec3 source = rotator->localEulerAngles();
    const glm::vec3 own = transform().localEulerAngles();
    transform().SetEulerAngles({cloneX ? source.x : own.x, cloneY ? source.y : own.y, cloneZ ? source.z : own.z});
}

} // namespace Talvik::Animations
