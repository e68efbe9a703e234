/*
 * Converts a node-space rectangle into a window-pixel quad: the centre is transformed, the size is
 * scaled, and the rotation stays a separate angle beside the unrotated corners.
 */
#include "engine/ui/UiGraphic.h"

#include <cmath>

namespace engine {

UiQuad UiPaintContext::Quad(const UiRect& local, glm::vec4 color) const {
    UiQuad q;
    const glm::vec2 centre = toWindow.Apply(local.center());
    const glm::vec2 size = local.size() * glm::vec2(toWindow.ScaleX(), toWindow.ScaleY());
    q.min = centre - size * 0.5f;
    q.max = centre + size * 0.5f;
    const float rotation = toWindow.ScreenRotationDegrees();
    // Tiny angles snap to exactly 0, so rounding noise doesn't mark an upright quad as rotated.
    q.rotationDegrees = std::abs(rotation) < 1e-3f ? 0.0f : rotation;
    color.w *= alpha;
    for (glm::vec4& c : q.colors) c = color;
    q.clip = clip;
    return q;
}

} // namespace engine
