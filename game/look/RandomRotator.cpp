#include "game/look/RandomRotator.h"

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Talvik::Animations {

void RandomRotator::OnStart() {
    if (rotateOnStart) Rotate();
}

void RandomRotator::Rotate() {
    engine::Random& random = world().random();
    // Drawn x, y, z in order, always three numbers, so the sequence does not depend on the limits.
    const float x = random.Range(-randomAngles.x, randomAngles.x);
    const float y = random.Range(-randomAngles.y, randomAngles.y);
    const float z = random.Range(-randomAngles.z, randomAngles.z);
    engine::Transform& t = transform();
    t.SetLocalEulerAngles(t.localEulerAngles() + glm::vec3(x, y, z));
    if (OnRotate) OnRotate();
}

} // namespace Talvik::Animations
