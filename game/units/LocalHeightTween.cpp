/*
 * Runs a height animation that ticks only while playing: Play records the start and turns ticking
 * on, OnFrame turns it off at the goal.
 */
#include "game/units/LocalHeightTween.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Talvik::PondRush {

void LocalHeightTween::Play(float goalHeight, float seconds) {
    goal = goalHeight;
    duration = seconds;
    _from = transform().localPosition().y;
    _elapsed = 0.0f;
    _playing = true;
    SetTicking(true);
    // Without a duration the goal is reached inside this call, not a frame later.
    if (duration <= 0.0f) OnFrame();
}

// Runs from 0 to 1 but overshoots on the way: t = 0.5 already gives about 1.09.
float LocalHeightTween::EaseOutBack(float t) {
    constexpr float c1 = 1.70158f;
    constexpr float c3 = c1 + 1.0f;
    const float u = t - 1.0f;
    return 1.0f + c3 * u * u * u + c1 * u * u;
}

void LocalHeightTween::OnFrame() {
    // Idle until the next Play: out of the frame ticks rather than returning early on every one.
    if (!_playing) {
        SetTicking(false);
        return;
    }
    _elapsed += time().deltaTime;
    const float t = duration > 0.0f ? std::min(_elapsed / duration, 1.0f) : 1.0f;
    glm::vec3 local = transform().localPosition();
    // The last step sets the goal itself, free of rounding.
    local.y = t >= 1.0f ? goal : _from + (goal - _from) * EaseOutBack(t);
    transform().SetLocalPosition(local);
    if (t >= 1.0f) {
        _playing = false;
        SetTicking(false);
    }
}

} // namespace Talvik::PondRush
