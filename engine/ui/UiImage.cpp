/*
 * Draws an image as one quad, or as up to nine for a bordered picture, and tests pointer hits
 * against the shape last drawn. Paint looks up the sprite, then takes either the sliced path,
 * which returns early, or the single-quad path with its optional aspect fit and radial fill. It
 * also records the drawn kind, which Hit reads later.
 */
#include "engine/ui/UiImage.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSprites.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Shape parameters in window pixels for a node drawn at `pixelsPerUnit`.
void ApplySprite(UiQuad& q, const UiSprite& s, float pixelsPerUnit) {
    q.kind = s.kind;
    switch (s.kind) {
    case UiQuadKind::RoundedRect: q.params.x = s.radius * pixelsPerUnit; break;
    case UiQuadKind::Ring: q.params.x = s.thickness * pixelsPerUnit; break;
    case UiQuadKind::Star:
        q.params.x = static_cast<float>(s.points);
        q.params.y = s.inner;
        break;
    case UiQuadKind::Sprite:
        q.resource = s.texture;
        q.uvMin = s.uvMin;
        q.uvMax = s.uvMax;
        break;
    default: break;
    }
}

} // namespace

void UiImage::Paint(const UiPaintContext& context) const {
    const UiSprite* s = nullptr;
    if (!sprite.empty()) {
        s = context.sprites != nullptr ? context.sprites->Find(sprite) : nullptr;
        // The remembered name keeps repeated paints from logging the same missing sprite again.
        // Having no sprite table counts as missing too.
        if (s == nullptr && _reportedMissing != sprite) {
            _reportedMissing = sprite;
            Log::Error("UI: image '" + gameObject().name() + "': no sprite '" + sprite + "' in the sprite table");
        }
    }
    // Hit gets no sprite table, so it relies on this; before the first paint it is Solid and the
    // whole rectangle is hit.
    _drawnKind = s != nullptr ? s->kind : UiQuadKind::Solid;
    // The smaller scale wins under uneven scaling: with 2 and 3, a radius of 4 becomes 8 pixels.
    const float pixelsPerUnit = std::min(context.toWindow.ScaleX(), context.toWindow.ScaleY());
    UiRect r = context.rect;

    // A picture without borders falls through and is stretched whole.
    if (type == UiImageType::Sliced && s != nullptr && s->picture() && s->hasBorder()) {
        // Borders keep their size (scaled down together when the rectangle is smaller than both).
        glm::vec4 b = s->border * borderScale; // l, t, r, b in local units
        const glm::vec2 size = r.size();
        // Borders of 30 and 10 in a width of 20 give 0.5, so they shrink to 15 and 5 and the
        // middle column vanishes.
        const float sx = b.x + b.z > size.x && b.x + b.z > 0.0f ? size.x / (b.x + b.z) : 1.0f;
        const float sy = b.y + b.w > size.y && b.y + b.w > 0.0f ? size.y / (b.y + b.w) : 1.0f;
        b.x *= sx;
        b.z *= sx;
        b.y *= sy;
        b.w *= sy;
        const float xs[4] = {r.min.x, r.min.x + b.x, r.max.x - b.z, r.max.x};
        const float ys[4] = {r.max.y, r.max.y - b.y, r.min.y + b.w, r.min.y}; // top to bottom
        const glm::vec2 uvSpan = s->uvMax - s->uvMin;
        const glm::vec2 px = glm::max(s->pixelSize, glm::vec2(1.0f));
        // Uses the unscaled border, in picture pixels, so shrunken borders still show their full
        // artwork: 16 of 64 pixels over a 0 to 1 span gives 0.25.
        const float us[4] = {s->uvMin.x, s->uvMin.x + uvSpan.x * s->border.x / px.x,
                             s->uvMax.x - uvSpan.x * s->border.z / px.x, s->uvMax.x};
        const float vs[4] = {s->uvMin.y, s->uvMin.y + uvSpan.y * s->border.y / px.y,
                             s->uvMax.y - uvSpan.y * s->border.w / px.y, s->uvMax.y};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                if (row == 1 && col == 1 && !fillCenter) continue;
                // ys runs downwards, so the next row's entry is the cell's minimum.
                const UiRect cell{{xs[col], ys[row + 1]}, {xs[col + 1], ys[row]}};
                if (cell.size().x <= 0.0f || cell.size().y <= 0.0f) continue;
                UiQuad q = context.Quad(cell, color);
                ApplySprite(q, *s, pixelsPerUnit);
                // Must follow ApplySprite, which sets the UVs of the whole sprite.
                q.uvMin = {us[col], vs[row]};
                q.uvMax = {us[col + 1], vs[row + 1]};
                context.list.quads.push_back(q);
            }
        return;
    }

    if (preserveAspect && s != nullptr && s->picture()) {
        const float aspect = s->aspect();
        const glm::vec2 size = r.size();
        // A 200 by 100 rectangle with aspect 1 is too wide, so height decides and the result is
        // 100 by 100, centred.
        glm::vec2 fitted = size.x / std::max(size.y, 1e-6f) > aspect ? glm::vec2(size.y * aspect, size.y)
                                                                      : glm::vec2(size.x, size.x / aspect);
        const glm::vec2 c = r.center();
        r = {c - fitted * 0.5f, c + fitted * 0.5f};
    }

    UiQuad q = context.Quad(r, color);
    if (s != nullptr) ApplySprite(q, *s, pixelsPerUnit);
    if (type == UiImageType::Filled) {
        q.fill = fill;
        // Clamps the quad's copy only; the image's own fill keeps its value.
        q.fill.amount = std::clamp(fill.amount, 0.0f, 1.0f);
        if (q.fill.method != UiRadialFill::Method::None && q.fill.amount <= 0.0f) return; // nothing swept
    }
    context.list.quads.push_back(q);
}

bool UiImage::Hit(glm::vec2 local, const UiRect& rect) const {
    if (!rect.Contains(local)) return false;
    if (_drawnKind != UiQuadKind::Circle && _drawnKind != UiQuadKind::Ring) return true;
    const glm::vec2 half = rect.size() * 0.5f;
    if (half.x <= 0.0f || half.y <= 0.0f) return false;
    // Dividing by the half size turns the ellipse into a unit circle. In a 100 by 50 rectangle, a
    // point (40, 20) from the centre becomes (0.8, 0.8), whose squared length 1.28 is a miss.
    const glm::vec2 d = (local - rect.center()) / half;
    return glm::dot(d, d) <= 1.0f;
}

} // namespace engine
