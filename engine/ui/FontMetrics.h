#pragma once
// Glyph measurements for laying text out. The headless core has an approximate built-in answer so
// layouts can be tested without fonts; the desktop backend installs the real one from its font files,
// so what is measured is exactly what is drawn.
#include <cstdint>
#include <memory>

namespace engine {

struct GlyphMetrics {
    float advance = 0.0f; // pen advance in pixels
};

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // `font` is a font id (0 = the default UI font); sizes are pixel heights of a line.
    virtual GlyphMetrics Glyph(std::uint32_t font, char32_t codepoint, float pixelSize) const = 0;
    virtual float LineHeight(std::uint32_t font, float pixelSize) const = 0;
    virtual float Ascent(std::uint32_t font, float pixelSize) const = 0;
    virtual float Kerning(std::uint32_t, char32_t, char32_t, float) const { return 0.0f; }

    // The metrics in use; never null (the approximate built-in one until a backend installs its own).
    static const FontMetrics& Current();
    // Installs `metrics` (nullptr: back to the built-in one). The caller keeps it alive while installed.
    static void Install(const FontMetrics* metrics);
};

} // namespace engine
