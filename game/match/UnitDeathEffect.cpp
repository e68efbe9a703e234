#include "game/match/UnitDeathEffect.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Talvik::PondRush {

namespace {

// Standard in-back easing: dips below the start before heading for the end.
float InBack(float t) {
    constexpr float c1 = 1.70158f;
    constexpr float c3 = c1 + 1.0f;
    return c3 * t * t * t - c1 * t * t;
}

} // namespace

// Switched on when the unit dies, mid-match: its particles take their room when the unit is made.
void UnitDeathEffect::OnCreate() {
    if (particles != nullptr) engine::ParticleSystem::ReserveAllUnder(*particles);
}

void UnitDeathEffect::ShowEffect() {
    if (scaleByPower != nullptr) scaleByPower->SetEnabled(false);
    if (particles != nullptr) particles->SetActive(true);
    if (scaleObject != nullptr) scaleObject->SetLocalScale(targetScale);
    if (waterEffect != nullptr) {
        _startScale = waterEffect->localScale();
        _elapsed = 0.0f;
        _shrinking = true;
        WakeInPlace();
    }
}

void UnitDeathEffect::OnFrame() {
    if (!_shrinking) {
        // Idle until the unit dies.
        SetTicking(false);
        return;
    }
    if (waterEffect == nullptr) return;
    _elapsed += time().deltaTime;
    const float t = waterShrinkTime > 0.0f ? std::min(_elapsed / waterShrinkTime, 1.0f) : 1.0f;
    waterEffect->SetLocalScale(_startScale * (1.0f - InBack(t)));
    if (t >= 1.0f) _shrinking = false;
}

} // namespace Talvik::PondRush
