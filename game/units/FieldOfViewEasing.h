#pragma once
// The field-of-view cameras share: each physics tick closes `valueSpeed * dt` of the gap to the target.
#include "engine/render/Camera.h"

#include <algorithm>

namespace Talvik::PondRush {

// Nothing happens without a camera.
inline void EaseFieldOfView(engine::Camera* camera, float target, float valueSpeed, float fixedDelta) {
    if (camera == nullptr) return;
    const float t = std::clamp(valueSpeed * fixedDelta, 0.0f, 1.0f);
    camera->fieldOfView += (target - camera->fieldOfView) * t;
}

} // namespace Talvik::PondRush
