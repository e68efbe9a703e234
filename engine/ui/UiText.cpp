/*
 * Measures a label and turns it into quads. `Paint` settles the look from the label's own fields
 * or its font material, lays the text out in window scale, searches for a smaller size if
 * auto-size needs one, and then emits a shadow pass and a face pass over the same items. Layout
 * results are in scaled units with y running down, so `emit` divides by the scale and flips y to
 * get back to the node's rectangle.
 */
#include "engine/ui/UiText.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiFontMaterials.h"
#include "engine/ui/UiSprites.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Measured at the full `fontSize` and at scale 1, so neither auto-size nor the node's transform
// affects the result.
glm::vec2 UiText::PreferredSize(float maxWidth) const {
    UiTextLayoutInput in;
    in.text = text;
    in.font = font;
    in.pixelSize = fontSize;
    in.lineSpacing = lineSpacing;
    in.box = glm::vec2(maxWidth, 0.0f);
    in.wrap = wrap && maxWidth > 0.0f;
    const UiSprites* sprites = gameObject().world().Find<UiSprites>();
    return LayoutText(in, FontMetrics::Current(), sprites).size;
}

void UiText::Paint(const UiPaintContext& context) const {
    if (text.empty()) return;
    glm::vec4 face = color;
    float outline = outlineWidth;
    glm::vec4 outlineCol = outlineColor;
    glm::vec2 shadowOffset{0.0f};
    glm::vec4 shadowColor{0.0f};
    if (!material.empty()) {
        const UiFontMaterial* m = context.fontMaterials != nullptr ? context.fontMaterials->Find(material) : nullptr;
        if (m == nullptr) {
            // Logs once per name rather than at each paint; a different unknown name is logged
            // again. The label is then drawn with its own fields.
            if (_reportedMaterial != material) {
                _reportedMaterial = material;
                Log::Error("UI: label '" + gameObject().name() + "': no font material '" + material + "'");
            }
        } else {
            // Colour and outline override the label's fields only where the material sets them.
            // The shadow comes from the material alone.
            if (m->color) face = *m->color;
            if (m->outlineWidth) outline = *m->outlineWidth;
            if (m->outlineColor) outlineCol = *m->outlineColor;
            shadowOffset = m->shadowOffset;
            shadowColor = m->shadowColor;
        }
    }

    // Measured at the size it is drawn, so the backend's glyphs fill exactly the laid-out cells.
    const float s = std::sqrt(std::abs(context.toWindow.Determinant()));
    // `s` is the map's mean scale: stretching by 1 and 4 gives 2. A node scaled to nothing ends
    // here, before `emit` would divide by it.
    if (s <= 1e-6f) return;
    const UiRect& r = context.rect;
    UiTextLayoutInput in;
    in.text = text;
    in.font = font;
    in.pixelSize = fontSize * s;
    in.lineSpacing = lineSpacing;
    in.box = r.size() * s;
    in.wrap = wrap;
    in.keepWords = keepWords;
    in.alignH = alignH;
    in.alignV = alignV;
    UiTextLayoutResult layout = LayoutText(in, FontMetrics::Current(), context.sprites);
    float size = fontSize;
    auto fits = [&](const UiTextLayoutResult& l) {
        // Auto-size also shrinks a label until no word is cut (a long German or Russian word).
        return l.size.y <= in.box.y + 1e-3f && l.size.x <= in.box.x + 1e-3f && !l.wordBroken;
    };
    // Bisects between a size that fits (`lo`, with `best` as its layout) and one that does not
    // (`hi`). For 12 to 36 it stops once the gap is at most 0.24, after seven halvings. If even
    // the minimum does not fit, it is used anyway and the text overflows.
    if (autoSize && !fits(layout) && minFontSize < fontSize) {
        // Largest size that fits, to a hundredth of the range (sizes are continuous: no snapping).
        float lo = std::max(minFontSize, 1e-3f);
        float hi = fontSize;
        in.pixelSize = lo * s;
        UiTextLayoutResult best = LayoutText(in, FontMetrics::Current(), context.sprites);
        if (fits(best)) {
            for (int i = 0; i < 12 && hi - lo > (fontSize - minFontSize) * 0.01f; ++i) {
                const float mid = (lo + hi) * 0.5f;
                in.pixelSize = mid * s;
                UiTextLayoutResult attempt = LayoutText(in, FontMetrics::Current(), context.sprites);
                if (fits(attempt)) {
                    lo = mid;
                    best = std::move(attempt);
                } else {
                    hi = mid;
                }
            }
        }
        size = lo;
        // The last size tried may be one that failed. `emit` puts this value into each glyph quad,
        // so it has to match the layout kept.
        in.pixelSize = lo * s;
        layout = std::move(best);
    }
    _drawnFontSize = size;
    // A label shrunk to fit keeps its look: a full-width outline on a small glyph closes its
    // counters and runs letters together.
    if (size < fontSize && fontSize > 0.0f) {
        // Going from 36 to 24 turns an outline of 3 into 2.
        const float shrink = size / fontSize;
        outline *= shrink;
        shadowOffset *= shrink;
    }

    auto emit = [&](glm::vec2 offset, glm::vec4 tint, bool withOutline, bool spritesToo) {
        for (const UiTextItem& item : layout.items) {
            // With `s` 2 and the rectangle's top at y 50, an item from 10 to 30 lands at 35 to 45.
            const UiRect local{{r.min.x + item.min.x / s + offset.x, r.max.y - item.max.y / s + offset.y},
                               {r.min.x + item.max.x / s + offset.x, r.max.y - item.min.y / s + offset.y}};
            // Codepoint 0 marks an inline sprite.
            if (item.codepoint == 0) {
                if (!spritesToo) continue;
                const UiSprite* sprite = context.sprites != nullptr ? context.sprites->Find(item.sprite) : nullptr;
                if (sprite == nullptr) continue; // an unknown inline sprite leaves its space empty
                // White keeps the sprite's own colours, while the text's alpha still fades it.
                UiQuad q = context.Quad(local, glm::vec4(1.0f, 1.0f, 1.0f, tint.w));
                q.kind = sprite->kind;
                if (sprite->picture()) {
                    q.resource = sprite->texture;
                    q.uvMin = sprite->uvMin;
                    q.uvMax = sprite->uvMax;
                } else if (sprite->kind == UiQuadKind::RoundedRect) {
                    q.params.x = sprite->radius * s;
                } else if (sprite->kind == UiQuadKind::Ring) {
                    q.params.x = sprite->thickness * s;
                } else if (sprite->kind == UiQuadKind::Star) {
                    q.params = glm::vec4(static_cast<float>(sprite->points), sprite->inner, 0.0f, 0.0f);
                }
                context.list.quads.push_back(q);
                continue;
            }
            UiQuad q = context.Quad(local, tint);
            q.kind = UiQuadKind::Glyph;
            q.resource = font;
            q.codepoint = item.codepoint;
            q.pixelSize = in.pixelSize;
            if (withOutline && outline > 0.0f && outlineCol.w > 0.0f) {
                q.outlineWidth = outline * s;
                // The outline colour does not go through `context.Quad`, so the inherited alpha is
                // applied by hand.
                q.outlineColor = glm::vec4(glm::vec3(outlineCol), outlineCol.w * context.alpha);
            }
            context.list.quads.push_back(q);
        }
    };
    // The shadow goes first so the face covers it, and it has neither outline nor sprites.
    if (shadowColor.w > 0.0f) emit(shadowOffset, shadowColor, false, false);
    emit(glm::vec2(0.0f), face, true, true);
}

} // namespace engine
