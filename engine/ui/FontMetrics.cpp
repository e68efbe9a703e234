#include "engine/ui/FontMetrics.h"

namespace engine {
namespace {

// Without font files: proportions of a typical sans-serif, wide enough that nothing laid out with it
// overflows when the real font is narrower.
class ApproximateFontMetrics : public FontMetrics {
public:
    GlyphMetrics Glyph(std::uint32_t, char32_t cp, float pixelSize) const override {
        if (cp < 0x20) return {0.0f};
        if (cp == U' ') return {0.3f * pixelSize};
        if (cp >= 0x2E80) return {1.0f * pixelSize}; // CJK ideographs and kana are square
        return {0.6f * pixelSize};
    }
    float LineHeight(std::uint32_t, float pixelSize) const override { return pixelSize; }
    float Ascent(std::uint32_t, float pixelSize) const override { return 0.8f * pixelSize; }
};

const ApproximateFontMetrics kApproximate;
const FontMetrics* g_installed = nullptr;

} // namespace

const FontMetrics& FontMetrics::Current() { return g_installed != nullptr ? *g_installed : kApproximate; }

void FontMetrics::Install(const FontMetrics* metrics) { g_installed = metrics; }

} // namespace engine
