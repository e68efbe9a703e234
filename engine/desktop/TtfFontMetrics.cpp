/*
 * Answers layout questions by scaling UiFontSet's reference measurements; only the line height is
 * taken straight from the pixel size.
 */
#include "engine/desktop/TtfFontMetrics.h"

namespace engine {

GlyphMetrics TtfFontMetrics::Glyph(std::uint32_t font, char32_t codepoint, float pixelSize) const {
    // A character the font lacks is measured as the fallback or replacement glyph that Resolve
    // picks.
    const UiFontSet::Resolved r = _fonts.Resolve(font, codepoint);
    return GlyphMetrics{_fonts.Advance(r.face, r.codepoint, pixelSize)};
}

float TtfFontMetrics::LineHeight(std::uint32_t, float pixelSize) const { return pixelSize; }

float TtfFontMetrics::Ascent(std::uint32_t font, float pixelSize) const { return _fonts.Ascent(font, pixelSize); }

float TtfFontMetrics::Kerning(std::uint32_t font, char32_t left, char32_t right, float pixelSize) const {
    return _fonts.Kerning(font, left, right, pixelSize);
}

} // namespace engine
