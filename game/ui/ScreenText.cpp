/*
 * Works the label out afresh from the base values on enabling and in each late frame, so scale and
 * opacity never build up from one frame to the next.
 */
#include "game/ui/ScreenText.h"

#include "engine/render/Camera.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Talvik::PondRush {

void ScreenText::Apply() {
    if (label == nullptr) return;
    if (camera != nullptr)
        label->screenPosition = glm::vec2(camera->ViewportToScreenPoint(glm::vec3(viewportPoint, 0.0f))) + pixelOffset;
    // A negative scale counts as 0.
    const float scale = std::max(transform().lossyScale().y, 0.0f);
    label->size = baseSize * scale;
    if (baseBackSize.x > 0.0f || baseBackSize.y > 0.0f) label->backSize = baseBackSize * scale;
    label->color.w = std::clamp(baseAlpha * opacity, 0.0f, 1.0f);
}

} // namespace Talvik::PondRush
