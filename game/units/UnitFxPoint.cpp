/*
 * Works out afresh, on each call, where an effect should appear.
 */
#include "game/units/UnitFxPoint.h"

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Talvik::PondRush {

glm::vec3 UnitFxPoint::GetFxPosition() {
    glm::vec3 position = transform().position();
    // Added unrotated, so the unit's own turn does not swing the point around it.
    if (unitFxPoint != nullptr) position += unitFxPoint->localPosition();
    if (useRandomOffset) {
        engine::Random& random = world().random();
        // Separate statements fix the draw order as x, y, z; constructor arguments would leave it
        // unspecified.
        const float x = random.Range(-randomOffset.x, randomOffset.x);
        const float y = random.Range(-randomOffset.y, randomOffset.y);
        const float z = random.Range(-randomOffset.z, randomOffset.z);
        position += glm::vec3(x, y, z);
    }
    return position;
}

} // namespace Talvik::PondRush
