/*
 * Lays out one line of text by hand as quads: it sums the advances to size the plate, then walks
 * the same advances to place each glyph.
 */
#include "engine/desktop/UiDebugOverlay.h"

#include "engine/desktop/TextAtlas.h"
#include "engine/ui/FontMetrics.h"

namespace engine {

void AddDebugText(UiDrawList& list, std::string_view utf8, glm::vec2 origin, float size) {
    const FontMetrics& metrics = FontMetrics::Current();
    const std::u32string text = TextAtlas::DecodeUtf8(utf8);
    float width = 0.0f;
    for (char32_t c : text) width += metrics.Glyph(kUiDebugFont, c, size).advance;
    const float pad = size * 0.25f;
    UiQuad plate;
    plate.kind = UiQuadKind::RoundedRect;
    plate.min = origin;
    plate.max = origin + glm::vec2(width + 2 * pad, metrics.LineHeight(kUiDebugFont, size) + pad);
    plate.params.x = pad;
    for (auto& c : plate.colors) c = {0.0f, 0.0f, 0.0f, 0.55f};
    // Added ahead of the glyphs so that it lies beneath them when the quads are drawn in order.
    list.quads.push_back(plate);
    // At size 16 pad is 4: the text starts 4 in and 2 down, centred in the plate.
    glm::vec2 pen = origin + glm::vec2(pad, pad * 0.5f);
    for (char32_t c : text) {
        const float advance = metrics.Glyph(kUiDebugFont, c, size).advance;
        UiQuad q;
        q.kind = UiQuadKind::Glyph;
        q.min = pen;
        q.max = pen + glm::vec2(advance, metrics.LineHeight(kUiDebugFont, size));
        q.codepoint = c;
        q.pixelSize = size;
        q.resource = kUiDebugFont;
        list.quads.push_back(q);
        pen.x += advance;
    }
}

} // namespace engine
