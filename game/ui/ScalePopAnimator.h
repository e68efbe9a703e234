#pragma once
// A small animation controller for UI elements driven by the object's local scale on the tween
// library: "Appear" (and "appear", the stars' trigger) grows it from 0 with an overshoot, "Disappear"
// shrinks it to 0, "Bounce" pulses it up and back.
#include "engine/scene/Component.h"
#include "game/ui/ITriggerAnimator.h"

namespace Talvik {

class ScalePopAnimator : public engine::Component, public ITriggerAnimator {
public:
    float appearTime = 0.3f;
    float disappearTime = 0.2f;
    float bounceTime = 0.25f;
    float bounceScale = 1.25f;
    // Switched off when the element appears (the empty slot a star fills), on again when it disappears.
    engine::GameObject* replaces = nullptr;

    void SetTrigger(const std::string& name) override;
    bool IsReady() const override { return isActiveAndEnabled(); }
    engine::GameObject& animatedObject() const override { return gameObject(); }

protected:
    void OnDestroy() override;
};

} // namespace Talvik
