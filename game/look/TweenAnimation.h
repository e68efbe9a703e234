#pragma once
// A scale tween from startScale to targetScale, looped a number of times (or endlessly).
#include "engine/scene/Component.h"
#include "game/look/Easing.h"

#include <glm/glm.hpp>

namespace Talvik::Animations {

class TweenAnimation : public engine::Component {
public:
    glm::vec3 startScale{1.0f};
    glm::vec3 targetScale{1.0f};
    float duration = 1.0f;
    Ease easeType = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    bool animateOnStart = true;
    bool animateOnEnable = false;
    // Cycles to play; -1 (any negative) loops endlessly, 0 and 1 both play one cycle.
    int loops = -1;

    // Completes a running tween, then plays again from startScale.
    void StartAnimation();
    bool running() const { return _running; }

    // The scale elapsed seconds into the tween (after the last cycle it stays at the final value).
    glm::vec3 ScaleAt(float elapsed) const;

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override { _running = false; }
    void OnFrame() override;

private:
    glm::vec3 CycleValue(int cycle, float progress) const;
    bool Finished(float elapsed) const;

    bool _running = false;
    float _elapsed = 0.0f;
};

} // namespace Talvik::Animations
