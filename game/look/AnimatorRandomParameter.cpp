/*
 * Looks the animation controller up on start, or on the first request if that comes sooner, and
 * writes a newly drawn number to it per request.
 */
#include "game/look/AnimatorRandomParameter.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/look/IAnimationController.h"

namespace Talvik::Animations {

void AnimatorRandomParameter::OnStart() { _animator = gameObject().GetComponent<IAnimationController>(); }

void AnimatorRandomParameter::UpdateParameter() {
    // An animation event may fire before the first tick.
    if (_animator == nullptr) _animator = gameObject().GetComponent<IAnimationController>();
    // A failed lookup is not remembered, so a controller added later is found by the next call.
    if (_animator == nullptr) {
        engine::Log::Warning("AnimatorRandomParameter: " + gameObject().name() + " has no animation controller");
        return;
    }
    _animator->SetFloat(parameterName, world().random().Value());
}

} // namespace Talvik::Animations
