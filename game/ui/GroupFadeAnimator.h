#pragma once
// A full-screen cover's fades on its group's opacity: "Appear" fades it in, "Disappear" fades it out.
#include "engine/scene/Component.h"
#include "game/ui/ITriggerAnimator.h"

namespace engine {
class CanvasGroup;
}

namespace Talvik {

class GroupFadeAnimator : public engine::Component, public ITriggerAnimator {
public:
    engine::CanvasGroup* group = nullptr;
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
