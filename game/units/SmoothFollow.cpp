#include "game/units/SmoothFollow.h"

#include "engine/core/Time.h"
#include "engine/math/Smooth.h"
#include "engine/scene/Transform.h"

namespace Talvik::PondRush {

void SmoothFollow::StickToTarget() {
    engine::Transform* target = GetTarget();
    if (target == nullptr) return;
    transform().SetPosition(target->position() + offset);
    // A speed left over from an earlier glide would carry the rig away from the spot it just jumped to.
    _velocity = glm::vec3(0.0f);
}

void SmoothFollow::OnPhysics() {
    engine::Transform* target = GetTarget();
    if (target == nullptr) return;
    transform().SetPosition(engine::SmoothDamp(transform().position(), target->position() + offset, _velocity,
                                               smoothTime, time().fixedDeltaTime));
}

} // namespace Talvik::PondRush
