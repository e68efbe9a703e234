#include "game/look/RandomScaler.h"

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Talvik::Animations {

void RandomScaler::Scale() {
    engine::Random& random = world().random();
    // Drawn x, y, z in order, always three numbers, so the sequence does not depend on the limits.
    const float x = random.Range(-randomScale.x, randomScale.x);
    const float y = random.Range(-randomScale.y, randomScale.y);
    const float z = random.Range(-randomScale.z, randomScale.z);
    transform().SetLocalScale(transform().localScale() + glm::vec3(x, y, z));
    if (OnScale) OnScale();
}

} // namespace Talvik::Animations
