#pragma once
// Lets the game's components drive an engine animator through the interfaces they hold: the screens'
// trigger animators, a unit body's parameters and the decorative motion's controller (speed, warm-up,
// float parameters). Sits on the animator's object; every call goes to that animator.
#include "engine/scene/Component.h"
#include "game/look/IAnimationController.h"
#include "game/match/DeathMatchAgentAnimator.h"
#include "game/ui/ITriggerAnimator.h"

#include <string>

namespace engine {
class Animator;
}

namespace Talvik::Animations {

class AnimatorLink : public engine::Cloneable<AnimatorLink>,
                     public ITriggerAnimator,
                     public PondRush::IAnimationParameters,
                     public IAnimationController {
public:
    // The animator on this object when not set.
    engine::Animator* animator = nullptr;

    void SetTrigger(const std::string& name) override;
    bool IsReady() const override;
    engine::GameObject& animatedObject() const override { return gameObject(); }
    void SetBool(const std::string& name, bool value) override;
    void SetSpeed(float speed) override;
    void Rebind() override;
    void Update(float seconds) override;
    void SetFloat(const std::string& name, float value) override;

protected:
    void OnCreate() override;

private:
    engine::Animator* Target();
};

} // namespace Talvik::Animations
