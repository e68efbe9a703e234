#pragma once
// The root of a tree of screen-space UI nodes. Its rectangle is the window (less the safe-area
// insets when asked), measured in canvas units: the scaler turns window pixels into canvas units so
// that one layout authored for `referenceResolution` reads well at other sizes. With
// `matchWidthOrHeight` 0 the scale follows the width, with 1 the height, and in between it blends the
// two in log space (so 0.5 at twice the width and half the height keeps the scale at 1).
// Several canvases draw in ascending `sortOrder` (ties in the order found in the scene); pointer
// events try them in the reverse order.
#include "engine/ui/RectTransform.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace engine {

// Insets of the screen area that is safe from notches and rounded corners, window pixels.
// World-owned (`World::Get<UiSafeArea>()`), set by the backend; zero on the desktop.
struct UiSafeArea {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

class UiCanvas : public Cloneable<UiCanvas> {
public:
    UiCanvas() = default;

    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;
    // Lays the canvas out inside the safe area (a full-screen backdrop turns this off).
    bool respectSafeArea = true;
    // Drawn before the 3D scene instead of over it (a sky or backdrop seen through the scene);
    // such canvases come first in the draw list, whatever their sort order.
    bool behindScene = false;

    // Window pixels per canvas unit at this window size.
    float ScaleFactor(int width, int height) const;
    // Results of the last layout: the scale and the canvas rectangle in window pixels.
    float scaleFactor() const { return _scale; }
    // Canvas size in canvas units (the layout space of the top-level nodes).
    glm::vec2 size() const { return _size; }
    // Bottom-left corner of the canvas in window pixels.
    glm::vec2 windowOrigin() const { return _windowOrigin; }
    // Canvas units (y up from the canvas' bottom-left) to window pixels (y down), and back.
    UiAffine canvasToWindow() const;

    // Sets the canvas rectangle for a window; used by the layout pass.
    void Resize(int width, int height, const UiSafeArea& safeArea);

private:
    float _scale = 1.0f;
    glm::vec2 _size{0.0f};
    glm::vec2 _windowOrigin{0.0f};
};

} // namespace engine
