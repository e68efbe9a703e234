/*
 * Plays a win or a lose motion relative to a remembered rest pose. A trigger goes through Begin,
 * which restarts the clock and wakes the component; OnFrame then computes each pose from the
 * elapsed time, not from the previous pose. A win ends back at rest, while a lose holds its final
 * pose.
 */
#include "game/look/UnitBodyMotion.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Talvik::Animations {

namespace {

constexpr float kPi = 3.14159265358979f;

float SmoothStep(float t) { return t * t * (3.0f - 2.0f * t); }

} // namespace

void UnitBodyMotion::SetTrigger(const std::string& name) {
    // A lost unit stays down: a late win trigger does not lift it again.
    if (name == "win" && _motion != Motion::Lose) Begin(Motion::Win);
    // Accepted in the middle of a win too, which it replaces.
    if (name == "lose") Begin(Motion::Lose);
}

void UnitBodyMotion::SetBool(const std::string& name, bool value) {
    if (name == "up_close") _upClose = value;
}

void UnitBodyMotion::Begin(Motion motion) {
    // The pose is captured only from None: in mid-motion the body is displaced, and that offset
    // would become its new rest.
    if (!_hasRest || _motion == Motion::None) {
        _restPosition = transform().localPosition();
        _restRotation = transform().localRotation();
        _hasRest = true;
    }
    _motion = motion;
    _elapsed = 0.0f;
    WakeInPlace();
}

void UnitBodyMotion::Rest() {
    if (!_hasRest) return;
    transform().SetLocalPosition(_restPosition);
    transform().SetLocalRotation(_restRotation);
}

void UnitBodyMotion::OnDisable() {
    // A win cut short is put back at rest, so the body does not come back hanging in the air.
    if (_motion == Motion::Win) {
        Rest();
        _motion = Motion::None;
    }
}

void UnitBodyMotion::OnFrame() {
    // At rest nothing moves until the next trigger wakes it.
    if (_motion == Motion::None) {
        SetTicking(false);
        return;
    }
    _elapsed += time().deltaTime;
    if (_motion == Motion::Win) {
        const float t = hopTime > 0.0f ? std::min(_elapsed / hopTime, 1.0f) : 1.0f;
        // The hop peaks at t = 0.5 and is back at about zero when t reaches 1.
        const float y = hopHeight * std::sin(kPi * t);
        const float yaw = 360.0f * SmoothStep(t);
        transform().SetLocalPosition(_restPosition + glm::vec3(0.0f, y, 0.0f));
        transform().SetLocalRotation(_restRotation * glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
        if (t >= 1.0f) {
            Rest();
            _motion = Motion::None;
        }
        return;
    }
    // With the defaults, 0.25 seconds gives t = 0.5: a tilt of 40 degrees and a sink of 0.175.
    const float t = SmoothStep(loseTime > 0.0f ? std::min(_elapsed / loseTime, 1.0f) : 1.0f);
    transform().SetLocalPosition(_restPosition - glm::vec3(0.0f, loseSink * t, 0.0f));
    transform().SetLocalRotation(_restRotation * glm::angleAxis(glm::radians(loseTilt * t), glm::vec3(0, 0, 1)));
}

} // namespace Talvik::Animations
