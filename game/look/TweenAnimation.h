#pragma once
// A scale tween from startScale to targetScale, looped a number of times (or endlessly).
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

namespace Talvik::Animations {

class TweenAnimation : public engine::Component {
public:
    glm::vec3 startScale{1.0f};
    glm::vec3 targetScale{1.0f};
    float duration = 1.0f;
    engine::Ease easeType = engine::Ease::Linear;
    engine::LoopType loopType = engine::LoopType::Restart;
    bool animateOnStart = true;
    bool animateOnEnable = false;
    // Cycles to play; -1 (any negative) loops endlessly, 0 and 1 both play one cycle.
    int loops = -1;

    // Completes a running tween, then plays again from startScale.
    void StartAnimation();
    bool running() const { return _tween.IsPlaying(); }

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override { _tween.Kill(); }

private:
    engine::Tween _tween;
};

} // namespace Talvik::Animations
