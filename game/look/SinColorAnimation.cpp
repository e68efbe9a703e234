/*
 * Advances a phase every frame and blends the material's colour along its sine; the phase keeps
 * moving while no material is linked.
 */
#include "game/look/SinColorAnimation.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/scene/World.h"
#include "game/look/CyclePhase.h"

#include <cmath>

namespace Talvik::Animations {

void SinColorAnimation::OnStart() { _currentTime = randomizeStartTime ? world().random().Value() : 0.0f; }

void SinColorAnimation::OnFrame() {
    _currentTime = AdvancePhase(_currentTime, time().deltaTime * speed);
    if (sprite == nullptr) return;
    // Maps the sine to 0..1: phase 0 gives 0.5, phase 0.25 gives 1, the full maxColor.
    const float k = (std::sin(2.0f * 3.14159265358979f * _currentTime) + 1.0f) * 0.5f;
    sprite->SetColor(colorProperty, minColor * (1.0f - k) + maxColor * k);
}

} // namespace Talvik::Animations
