/*
 * Emits one textured quad over the node's rectangle, tinted with `color`, or nothing while
 * `renderTarget` is 0.
 */
#include "engine/ui/UiRawImage.h"

namespace engine {

void UiRawImage::Paint(const UiPaintContext& context) const {
    if (renderTarget == 0) return;
    UiQuad q = context.Quad(context.rect, color);
    q.kind = UiQuadKind::Texture;
    q.resource = renderTarget;
    q.uvMin = uvMin;
    q.uvMax = uvMax;
    context.list.quads.push_back(q);
}

} // namespace engine
