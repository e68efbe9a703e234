/*
 * Eases the object toward its target, with _velocity carrying the damping state between ticks;
 * without a live target, position and velocity stay unchanged.
 */
#include "game/units/SmoothDamp.h"

#include "engine/core/Time.h"
#include "engine/math/Smooth.h"
#include "engine/scene/Transform.h"

namespace Talvik::PondRush {

void SmoothDamp::OnPhysics() {
    engine::Transform* target = GetTarget();
    if (target == nullptr) return;
    transform().SetPosition(
        engine::SmoothDamp(transform().position(), target->position(), _velocity, smoothTime, time().fixedDeltaTime));
}

} // namespace Talvik::PondRush
