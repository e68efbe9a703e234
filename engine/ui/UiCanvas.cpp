/*
 * Fits a canvas to a window: Resize stores the scale, the size in canvas units and the bottom-left
 * corner, and canvasToWindow builds the root map from the scale and corner.
 */
#include "engine/ui/UiCanvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

float UiCanvas::ScaleFactor(int width, int height) const {
    if (width <= 0 || height <= 0 || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log2(static_cast<float>(width) / referenceResolution.x);
    const float logH = std::log2(static_cast<float>(height) / referenceResolution.y);
    // Blending logarithms multiplies ratios: width ratio 1 and height ratio 2 at match 0.5 give
    // 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * match);
}

void UiCanvas::Resize(int width, int height, const UiSafeArea& safe) {
    const UiSafeArea none;
    const UiSafeArea& area = respectSafeArea ? safe : none;
    const float w = std::max(0.0f, static_cast<float>(width) - area.left - area.right);
    const float h = std::max(0.0f, static_cast<float>(height) - area.top - area.bottom);
    // The scale comes from the full window, so insets shrink the canvas area but not what is drawn
    // in it.
    _scale = ScaleFactor(width, height);
    _size = glm::vec2(w, h) / _scale;
    // Window y grows downwards, so the bottom edge of a window 2000 high with a bottom inset of
    // 100 lies at 1900.
    _windowOrigin = glm::vec2(area.left, static_cast<float>(height) - area.bottom);
}

UiAffine UiCanvas::canvasToWindow() const {
    UiAffine a;
    a.origin = _windowOrigin;
    a.axisX = glm::vec2(_scale, 0.0f);
    a.axisY = glm::vec2(0.0f, -_scale);
    return a;
}

} // namespace engine
