/*
 * Blends two sets of Euler angles, component by component, by the curve's value at a looping
 * phase.
 */
#include "game/look/CurvedRotationAnimation.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "game/look/CyclePhase.h"

namespace Talvik::Animations {

void CurvedRotationAnimation::OnFrame() {
    _currentTime = AdvancePhase(_currentTime, time().deltaTime);
    const float p = progressCurve.Evaluate(_currentTime);
    // The weight is not clamped: 1.2 would turn past endRotate.
    transform().SetLocalEulerAngles((1.0f - p) * startRotate + p * endRotate);
}

} // namespace Talvik::Animations
