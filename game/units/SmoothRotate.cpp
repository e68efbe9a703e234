#include "game/units/SmoothRotate.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Talvik::PondRush {

void SmoothRotate::SetTargetEulers(const glm::vec3& eulers) {
    targetEulers = eulers;
    _startR = transform().localRotation();
    _targetR = engine::Transform::FromEuler(eulers);
    _lambda = 0.0f;
    // A turn that never advances would leave the object stuck at its start: finish it now instead.
    if (smoothFactor <= 0.0f) {
        _lambda = 1.0f;
        Apply();
    }
}

void SmoothRotate::OnPhysics() {
    if (_lambda >= 1.0f) return;
    if (smoothFactor <= 0.0f)
        _lambda = 1.0f;
    else
        _lambda += time().fixedDeltaTime * smoothFactor;
    Apply();
}

void SmoothRotate::Apply() {
    // glm::slerp takes the shorter way round.
    transform().SetLocalRotation(glm::slerp(_startR, _targetR, std::min(_lambda, 1.0f)));
}

} // namespace Talvik::PondRush
