#pragma once
// The pick-up's pop-in, plain disappearance and win animation (the body bounces and shrinks while
// the value label rises, higher for a stronger unit).
#include "engine/scene/Component.h"
#include "game/pickups/CoinAnimatorSettings.h"

#include <glm/glm.hpp>

#include <functional>
#include <initializer_list>
#include <vector>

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
    bool IsSequencePlaying() const { return _seq.playing; }
    bool IsAnimating() const { return _seq.playing || !_tweens.empty(); }

    enum class Ease { OutBack, InCirc, InOutBack };
    static float Evaluate(Ease ease, float t);

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    enum class Property { Scale, LocalY };
    struct Tween {
        engine::Transform* target = nullptr;
        Property property = Property::Scale;
        glm::vec3 to{1.0f};
        float duration = 0.0f;
        Ease ease = Ease::OutBack;
        glm::vec3 from{0.0f};
        float elapsed = 0.0f;
        bool begun = false;
    };
    struct Sequence {
        std::vector<Tween> steps;
        std::size_t current = 0;
        std::function<void()> onComplete;
        bool playing = false;
    };

    const CoinAnimatorSettings& Settings() const;
    // Advances one tween by dt; true when it has reached its end. Returns unused time in `rest`.
    static bool Advance(Tween& tween, float dt, float& rest);
    void PlaySequence(std::initializer_list<Tween> steps, bool destroyOnFinish);
    void KillBodyTweens();
    void KillAll();

    std::vector<Tween> _tweens;
    Sequence _seq;
};

} // namespace Talvik::PondRush
