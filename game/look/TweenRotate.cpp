/*
 * Adds a yaw computed from elapsed time to the angles found at start, so rounding does not build
 * up from frame to frame.
 */
#include "game/look/TweenRotate.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace Talvik::Animations {

void TweenRotate::OnStart() {
    if (duration <= 0.0f) {
        engine::Log::Warning("TweenRotate: " + gameObject().name() + " has no turn duration");
        return;
    }
    _baseEuler = transform().localEulerAngles();
    _elapsed = 0.0f;
    _running = true;
}

void TweenRotate::OnFrame() {
    // Without a duration it never turns: out of the frame ticks.
    if (!_running) {
        SetTicking(false);
        return;
    }
    _elapsed += time().deltaTime;
    // Removes whole turns at once, however long the frame: 5.5 seconds at a duration of 2 becomes
    // 1.5, a yaw of 270 degrees.
    if (_elapsed >= duration) _elapsed -= duration * std::floor(_elapsed / duration);
    transform().SetLocalEulerAngles(_baseEuler + glm::vec3(0.0f, 360.0f * _elapsed / duration, 0.0f));
}

} // namespace Talvik::Animations
