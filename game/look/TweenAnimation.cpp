/*
 * Plays a scale tween on start, on enable or on request, and keeps its handle so that a restart or
 * a disable can end it.
 */
#include "game/look/TweenAnimation.h"

#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace Talvik::Animations {

void TweenAnimation::OnStart() {
    if (animateOnStart) StartAnimation();
}

void TweenAnimation::OnEnable() {
    if (animateOnEnable) StartAnimation();
}

void TweenAnimation::StartAnimation() {
    // Comes before the scale reset, because completing a tween can move the scale to its end
    // value.
    _tween.Complete();
    transform().SetLocalScale(startScale);
    _tween = engine::tweens::Scale(transform(), targetScale, duration).SetEase(easeType).SetLoops(loops, loopType);
}

} // namespace Talvik::Animations
