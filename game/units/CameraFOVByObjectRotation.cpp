/*
 * Each frame the target's local yaw becomes a share of a half turn, which the curve blends into
 * the camera's field of view.
 */
#include "game/units/CameraFOVByObjectRotation.h"

#include "engine/math/Smooth.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace Talvik::PondRush {

float CameraFOVByObjectRotation::TurnShare(float yawDegrees) {
    float a = engine::Repeat(yawDegrees, 360.0f);
    // Yaw 270 folds to 90 and gives 0.5.
    if (a > 180.0f) a = 360.0f - a;
    return a / 180.0f;
}

void CameraFOVByObjectRotation::OnFrame() {
    if (cam == nullptr || !_target) return;
    const float t = TurnShare(_target->transform().localEulerAngles().y);
    cam->fieldOfView = minFOV + curve.Evaluate(t) * (maxFOV - minFOV);
}

} // namespace Talvik::PondRush
