#pragma once
// Gives an animation controller a slightly random speed and start point, so copies do not move in step.
#include "engine/scene/Component.h"

namespace Talvik::Animations {

class IAnimationController;

class AnimatorSpeed : public engine::Component {
public:
    // Taken from this object when not set.
    IAnimationController* animator = nullptr;
    float animationSpeed = 1.0f;
    float animationSpeedRandom = 0.0f;
    float animatorWarmupTime = 0.0f;
    float animatorWarmupTimeRandom = 0.0f;

protected:
    void OnCreate() override;
    void OnEnable() override;
};

} // namespace Talvik::Animations
