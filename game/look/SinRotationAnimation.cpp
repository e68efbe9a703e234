/*
 * Advances a phase every frame and writes amplitude times its sine as the whole local rotation, so
 * an authored angle is replaced and the sway is centred on zero.
 */
#include "game/look/SinRotationAnimation.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/look/CyclePhase.h"

#include <cmath>

namespace Talvik::Animations {

void SinRotationAnimation::OnStart() { _currentTime = randomizeStartTime ? world().random().Value() : 0.0f; }

void SinRotationAnimation::OnFrame() {
    _currentTime = AdvancePhase(_currentTime, time().deltaTime * speed);
    const float s = std::sin(2.0f * 3.14159265358979f * _currentTime);
    transform().SetLocalEulerAngles(amplitude * s);
}

} // namespace Talvik::Animations
