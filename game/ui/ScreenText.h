#pragma once
// Keeps a screen-space text label at a point of the view (0..1 from the bottom-left, plus pixels) as the
// output size changes, and lets the object's scale and an opacity drive the text, so plain transform
// tweens pulse and fade screen texts.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace engine {
class Camera;
class TextLabel;
}

namespace Talvik::PondRush {

class ScreenText : public engine::Cloneable<ScreenText> {
public:
    engine::TextLabel* label = nullptr;
    engine::Camera* camera = nullptr;
    glm::vec2 viewportPoint{0.5f, 0.5f};
    glm::vec2 pixelOffset{0.0f};
    // Line height at scale 1, pixels.
    float baseSize = 32.0f;
    // The label's alpha is baseAlpha times opacity.
    float opacity = 1.0f;
    float baseAlpha = 1.0f;
    // The label's back plate at scale 1, pixels; left to others when zero.
    glm::vec2 baseBackSize{0.0f};

    // Writes position, size and alpha to the label now.
    void Apply();

protected:
    void OnEnable() override { Apply(); }
    void OnLateFrame() override { Apply(); }
};

} // namespace Talvik::PondRush
