#pragma once
// A text label laid out in the node's rectangle: UTF-8 text, font id and size, colour, alignment,
// word wrapping, an outline, a named font material, and inline sprites written as
// <sprite name="coin"> that are drawn as pictures sized to the line. Emits one Glyph quad per
// visible character, measured with FontMetrics::Current() at the size it is drawn, so the backend
// draws exactly what was laid out.
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiTextLayout.h"

#include <string>

namespace engine {

class UiText : public Cloneable<UiText, UiGraphic> {
public:
    UiText() { raycastTarget = false; } // labels let presses through to what they sit on

    std::string text;
    std::uint32_t font = 0;
    float fontSize = 36.0f; // canvas units per line height
    UiTextAlignH alignH = UiTextAlignH::Center;
    UiTextAlignV alignV = UiTextAlignV::Middle;
    bool wrap = true;
    // Wraps at spaces only: a word (a CJK run too) is never cut, auto-size shrinks it instead.
    bool keepWords = false;
    float lineSpacing = 1.0f; // multiple of the font's line height
    float outlineWidth = 0.0f; // canvas units; 0: none
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    // Name in the font material table; empty: the fields above. An unknown name is logged.
    std::string material;
    // Shrinks the size (down to `minFontSize`) until the text fits the rectangle, so longer
    // translations stay inside their box instead of spilling out.
    bool autoSize = false;
    float minFontSize = 12.0f;

    void SetText(std::string value) { text = std::move(value); }

    // Size the text needs in canvas units, wrapped at `maxWidth` (<= 0: no wrapping).
    glm::vec2 PreferredSize(float maxWidth = 0.0f) const;

    void Paint(const UiPaintContext& context) const override;

    // The font size the last paint used (fontSize unless auto-sizing shrank it).
    float drawnFontSize() const { return _drawnFontSize; }

private:
    mutable float _drawnFontSize = 0.0f;
    mutable std::string _reportedMaterial;
};

} // namespace engine
