#pragma once
// Opacity and interaction for a whole subtree: `alpha` multiplies the colour alpha of every image and
// label under the node (nested groups multiply); `interactable` false stops pointer events from
// reaching handlers below (a press there is still taken, so it does not fall through to the game);
// `blocksRaycasts` false makes the subtree invisible to hit tests (presses go to what is behind it).
#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    CanvasGroup() = default;

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

} // namespace engine
