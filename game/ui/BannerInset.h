#pragma once
// Keeps a screen's bottom row clear of the banner ad: while the banner is up, the target node's bottom
// edge is raised to the banner's top (in the target canvas' units), and lowered again once it goes.
// The banner lives on its own canvas with its own scale, so the lift is measured in window pixels.
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class RectTransform;
class UiCanvas;
} // namespace engine

namespace Talvik {

class BannerInset : public engine::Component {
public:
    // The banner's node (shown and hidden by the ad overlay); null leaves the target alone.
    const engine::GameObject* banner = nullptr;
    // A node stretched over its parent; its bottom edge is the one lifted.
    engine::RectTransform* target = nullptr;
    // The canvas the target is laid out in.
    const engine::UiCanvas* canvas = nullptr;

    // The lift the target has now, canvas units.
    float lift() const { return _lift; }
    // The lift for a banner whose top edge is at bannerTop window pixels (y down) over a canvas whose
    // bottom is at canvasBottom, with scale window pixels per canvas unit; never below 0.
    static float LiftFor(float bannerTop, float canvasBottom, float scale);

protected:
    void OnLateFrame() override;

private:
    float _lift = 0.0f;
};

} // namespace Talvik
