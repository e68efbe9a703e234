/*
 * Finds the controller on creation, then draws a new speed and start point at every enabling;
 * without a controller it only warns.
 */
#include "game/look/AnimatorSpeed.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/look/IAnimationController.h"

namespace Talvik::Animations {

void AnimatorSpeed::OnCreate() {
    if (animator == nullptr) animator = gameObject().GetComponent<IAnimationController>();
    if (animator == nullptr) engine::Log::Warning("AnimatorSpeed: " + gameObject().name() + " has no animation controller");
}

void AnimatorSpeed::OnEnable() {
    if (animator == nullptr) return;
    engine::Random& random = world().random();
    // The random part only adds: a speed of 1 with a random part of 0.2 gives 1 to 1.2.
    animator->SetSpeed(animationSpeed + random.Range(0.0f, animationSpeedRandom));
    if (animatorWarmupTime > 0.0f || animatorWarmupTimeRandom > 0.0f) {
        // Rewound first, so that the warm-up counts from the start and does not add to what has
        // already played.
        animator->Rebind();
        animator->Update(animatorWarmupTime + random.Range(0.0f, animatorWarmupTimeRandom));
    }
}

} // namespace Talvik::Animations
