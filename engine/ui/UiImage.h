#pragma once
// A coloured rectangle, a procedural shape or a picture from the sprite table, drawn over the node's
// rectangle. Simple stretches the sprite; Sliced keeps a picture's borders at their size (9-slice);
// Filled draws only the part swept by the radial fill.
#include "engine/ui/UiGraphic.h"

#include <string>

namespace engine {

enum class UiImageType : std::uint8_t { Simple, Sliced, Filled };

class UiImage : public Cloneable<UiImage, UiGraphic> {
public:
    UiImage() = default;

    // Name in the sprite table; empty draws a plain rectangle. An unknown name draws a plain rectangle
    // too and is logged once per name and image.
    std::string sprite;
    UiImageType type = UiImageType::Simple;
    // Filled: the radial fill (method, origin, direction, amount in [0, 1]).
    UiRadialFill fill{UiRadialFill::Method::Radial360, 0.0f, true, 1.0f};
    // Sliced: canvas units per picture pixel of the borders.
    float borderScale = 1.0f;
    // Sliced: false leaves the middle empty (frames).
    bool fillCenter = true;
    // Simple pictures: fit inside the rectangle keeping the picture's aspect.
    bool preserveAspect = false;

    void SetFillAmount(float amount) { fill.amount = amount; }
    float fillAmount() const { return fill.amount; }

    void Paint(const UiPaintContext& context) const override;
    // Round sprites (circle, ring) are hit inside their ellipse only, so round buttons placed close
    // together do not take each other's corners.
    bool Hit(glm::vec2 local, const UiRect& rect) const override;

private:
    mutable std::string _reportedMissing;
    mutable UiQuadKind _drawnKind = UiQuadKind::Solid;
};

} // namespace engine
