#include "game/ui/ScreenText.h"

#include "engine/render/Camera.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Talvik::PondRush {

void ScreenText::Apply() {
    if (label == nullptr) return;
    if (camera != nullptr) {
        const glm::vec2 pixels(static_cast<float>(camera->pixelWidth), static_cast<float>(camera->pixelHeight));
        label->screenPosition = viewportPoint * pixels + pixelOffset;
    }
    label->size = baseSize * std::max(transform().lossyScale().y, 0.0f);
    label->color.w = std::clamp(opacity, 0.0f, 1.0f);
}

} // namespace Talvik::PondRush
