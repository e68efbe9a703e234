#pragma once
// A full-screen cover's fades on its plate's opacity: "Appear" fades it in, "Disappear" fades it out.
#include "engine/scene/Component.h"
#include "game/ui/ITriggerAnimator.h"

namespace engine {
class TextLabel;
}

namespace Talvik {

class PlateFadeAnimator : public engine::Component, public ITriggerAnimator {
public:
    engine::TextLabel* plate = nullptr;
    // The plate's opacity when fully shown.
    float shownAlpha = 1.0f;
    float appearTime = 1.0f;
    float disappearTime = 1.0f;

    void SetTrigger(const std::string& name) override;
    bool IsReady() const override { return isActiveAndEnabled(); }
    engine::GameObject& animatedObject() const override { return gameObject(); }

    float alpha() const { return _alpha; }

protected:
    void OnFrame() override;

private:
    void Apply();

    float _alpha = 1.0f;
    float _from = 1.0f;
    float _to = 1.0f;
    float _length = 0.0f;
    float _elapsed = 0.0f;
};

} // namespace Talvik
