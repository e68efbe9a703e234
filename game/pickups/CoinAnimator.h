#pragma once
// The pick-up's pop-in, plain disappearance and win animation (the body bounces and shrinks while
// the value label rises, higher for a stronger unit).
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/pickups/CoinAnimatorSettings.h"

namespace engine {
class GameObject;
class Transform;
}

namespace Talvik::PondRush {

class CoinAnimator : public engine::Component {
public:
    // The pick-up's visible body.
    engine::Transform* targetTransform = nullptr;
    // The floating value label.
    engine::Transform* valueTransform = nullptr;
    const CoinAnimatorSettings* settings = nullptr;
    // Switched off on creation.
    engine::GameObject* particles = nullptr;

    void Appear();
    void Disappear(bool destroyOnFinish);
    void Win(int unitPower, bool destroyOnFinish);

    // A win or disappearance is running (its end may destroy the object).
    bool IsSequencePlaying() const { return _seq.IsActive(); }
    bool IsAnimating() const;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    const CoinAnimatorSettings& Settings() const;
    // Plays the body's steps one after the other; its end destroys the object when asked.
    void PlaySequence(engine::Tween first, engine::Tween second, float length, bool destroyOnFinish);
    void KillBodyTweens();

    engine::Tween _seq;
    // The running sequence ends by destroying the pick-up.
    bool _destroyOnFinish = false;
};

} // namespace Talvik::PondRush
