/*
 * Turns the world's drawable screen-space labels into UI quads, each label as an optional
 * background followed by one quad per code point. A first pass over the text measures its width,
 * which the anchor needs before the first glyph can be placed; a second pass emits the glyphs.
 * Both passes must add advances and kerning alike, or the text drifts off its anchor.
 */
#include "engine/desktop/ScreenLabelQuads.h"

#include "engine/desktop/TextAtlas.h"
#include "engine/desktop/UiFontSet.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/FontMetrics.h"

#include <algorithm>

namespace engine {
namespace {

UiQuad Plain(UiQuadKind kind, glm::vec2 min, glm::vec2 max, glm::vec4 colour) {
    UiQuad q;
    q.kind = kind;
    q.min = min;
    q.max = max;
    for (auto& c : q.colors) c = colour;
    return q;
}

} // namespace

void AddScreenLabelQuads(const World& world, int height, std::vector<UiQuad>& out) {
    const FontMetrics& metrics = FontMetrics::Current();
    constexpr std::uint32_t font = kUiFontBold;
    for (const TextLabel* label : TextLabel::All(world)) {
        if (!label->drawable() || label->space != LabelSpace::Screen || !(label->size > 0.0f)) continue;
        const float size = label->size;
        const std::u32string text = TextAtlas::DecodeUtf8(label->text);
        float width = 0.0f;
        for (std::size_t i = 0; i < text.size(); ++i) {
            width += metrics.Glyph(font, text[i], size).advance;
            if (i + 1 < text.size()) width += metrics.Kerning(font, text[i], text[i + 1], size);
        }
        // The text box's top-left in window pixels (y down).
        const glm::vec2 topLeft(label->screenPosition.x - label->anchor.x * width,
                                static_cast<float>(height) - (label->screenPosition.y + (1.0f - label->anchor.y) * size));
        if (label->backColor.w > 0.0f) {
            const glm::vec2 centre = topLeft + glm::vec2(width, size) * 0.5f;
            // The background is centred on the text box, and a backSize component of zero or less
            // falls back to the text's own extent.
            const glm::vec2 half(0.5f * (label->backSize.x > 0.0f ? label->backSize.x : width),
                                 0.5f * (label->backSize.y > 0.0f ? label->backSize.y : size));
            out.push_back(Plain(UiQuadKind::Solid, centre - half, centre + half, label->backColor));
        }
        glm::vec2 pen = topLeft;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const float advance = metrics.Glyph(font, text[i], size).advance;
            UiQuad q = Plain(UiQuadKind::Glyph, pen, pen + glm::vec2(advance, metrics.LineHeight(font, size)), label->color);
            q.resource = font;
            q.codepoint = text[i];
            q.pixelSize = size;
            if (label->outlineColor.w > 0.0f) {
                // The outline grows with the text but is at least one pixel wide: size 40 gives
                // 1.8, size 20 gives 1.
                q.outlineWidth = std::max(1.0f, 0.045f * size);
                q.outlineColor = label->outlineColor;
            }
            out.push_back(q);
            pen.x += advance + (i + 1 < text.size() ? metrics.Kerning(font, text[i], text[i + 1], size) : 0.0f);
        }
    }
}

} // namespace engine
