/*
 * Resets the object to no rotation on every enable and gives the linked spinner a fresh signed z
 * speed, so a reused object does not continue from its last angle.
 */
#include "game/look/LikeFXAnimator.h"

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/look/SimpleRotationAnimation.h"

namespace Talvik::Animations {

void LikeFXAnimator::OnEnable() {
    transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    engine::Random& random = world().random();
    float r = random.Range(rotationMinMax.x, rotationMinMax.y);
    if (random.Value() < 0.5f) r = -r;
    if (rotationAnimation != nullptr) rotationAnimation->SetRotateSpeed(glm::vec3(0.0f, 0.0f, r));
}

} // namespace Talvik::Animations
