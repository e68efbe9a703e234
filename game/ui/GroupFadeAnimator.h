#pragma once
// A full-screen cover's fades on its group's opacity, on the tween library: "Appear" fades it in,
// "Disappear" fades it out.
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

protected:
    void OnDestroy() override;
};

} // namespace Talvik
