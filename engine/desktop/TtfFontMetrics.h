#pragma once
// Glyph measurements from the same SDL_ttf faces the UI renderer draws with, so a layout measured in
// the core lines up with the pixels. Linear in the size: the renderer places every glyph at the pen
// position the layout gave it.
#include "engine/desktop/UiFontSet.h"
#include "engine/ui/FontMetrics.h"

namespace engine {

class TtfFontMetrics : public FontMetrics {
public:
    explicit TtfFontMetrics(const UiFontSet& fonts) : _fonts(fonts) {}

    GlyphMetrics Glyph(std::uint32_t font, char32_t codepoint, float pixelSize) const override;
    // A line is exactly `pixelSize` high: faces are opened at the point size that makes it so.
    float LineHeight(std::uint32_t font, float pixelSize) const override;
    float Ascent(std::uint32_t font, float pixelSize) const override;
    float Kerning(std::uint32_t font, char32_t left, char32_t right, float pixelSize) const override;

private:
    const UiFontSet& _fonts;
};

} // namespace engine
