#pragma once
// Shows a render target's colour texture (a 3D view inside a screen, such as a skin preview).
#include "engine/ui/UiGraphic.h"

namespace engine {

class UiRawImage : public Cloneable<UiRawImage, UiGraphic> {
public:
    UiRawImage() = default;

    // Id of the render target the backend draws into; 0 shows nothing.
    std::uint32_t renderTarget = 0;
    // Part of the texture shown, in texture coordinates (top-left origin).
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};

    void Paint(const UiPaintContext& context) const override;
};

} // namespace engine
