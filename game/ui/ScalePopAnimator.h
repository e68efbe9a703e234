#pragma once
// A small animation controller for UI elements driven by the object's local scale: "Appear" grows it
// from 0 with an overshoot, "Disappear" shrinks it to 0, "Bounce" (and "appear" for stars) pulses it.
// Scale drives the size of the object's screen texts, so plain labels and plates take part.
#include "engine/scene/Component.h"
#include "game/ui/ITriggerAnimator.h"

namespace Talvik {

class ScalePopAnimator : public engine::Component, public ITriggerAnimator {
public:
    float appearTime = 0.3f;
    float disappearTime = 0.2f;
    float bounceTime = 0.25f;
    float bounceScale = 1.25f;

    void SetTrigger(const std::string& name) override;
    bool IsReady() const override { return isActiveAndEnabled(); }
    engine::GameObject& animatedObject() const override { return gameObject(); }

    enum class Clip { None, Appear, Disappear, Bounce };
    Clip playing() const { return _clip; }

protected:
    void OnFrame() override;

private:
    void Apply();

    Clip _clip = Clip::None;
    float _elapsed = 0.0f;
};

} // namespace Talvik
