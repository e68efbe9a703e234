#include "engine/ui/FontMetrics.h"

namespace engine {
namespace {

// Approximate proportions of a sans-serif UI font, so headless layouts wrap and align sensibly:
// narrow punctuation, a wide m and w, full-width East Asian characters, and nothing for marks
// that take no room.
class BuiltinFontMetrics final : public FontMetrics {
public:
    GlyphMetrics Glyph(std::uint32_t, char32_t c, float size) const override {
        return {Advance(c) * size};
    }
    float LineHeight(std::uint32_t, float size) const override { return size; }
    float Ascent(std::uint32_t, float size) const override { return size * 0.8f; }

    static float Advance(char32_t c) {
        if (c == U'\n' || c == U'\r' || c == 0x200B || c == 0xFEFF) return 0.0f;
        if (c >= 0x0300 && c <= 0x036F) return 0.0f; // combining marks
        if (c == U' ') return 0.25f;
        if (c == U'i' || c == U'l' || c == U'j' || c == U'.' || c == U',' || c == U'\'' || c == U'!' ||
            c == U'|' || c == U':' || c == U';')
            return 0.25f;
        if (c == U'm' || c == U'w' || c == U'M' || c == U'W') return 0.75f;
        if ((c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
            (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60))
            return 1.0f;
        return 0.5f;
    }
};

const BuiltinFontMetrics kBuiltin;
const FontMetrics* gInstalled = nullptr;

} // namespace

const FontMetrics& FontMetrics::Current() { return gInstalled != nullptr ? *gInstalled : kBuiltin; }

void FontMetrics::Install(const FontMetrics* metrics) { gInstalled = metrics; }

} // namespace engine
