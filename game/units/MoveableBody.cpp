/*
 * Turns the input axes into at most one mover step per physics tick: it picks a direction, turns
 * the body smoothly toward it, scales the step by a start or stop ramp and hands it to the
 * character mover. _isStop tells which ramp applies, and _lastMovement carries the last driven
 * step into ticks without input. A tick without controls or with the collider disabled ends early
 * and leaves the ramp where it was.
 */
#include "game/units/MoveableBody.h"

#include "engine/core/Time.h"
#include "engine/math/Smooth.h"
#include "engine/physics/CharacterMover.h"
#include "engine/scene/RequiredRefs.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Talvik::PondRush {

namespace {

constexpr float kInputThreshold = 0.1f;
constexpr float kMinStep = 0.001f;
constexpr float kMinSpeed = 0.1f;

} // namespace

void MoveableBody::OnCreate() { engine::CheckRequired(*this, "MoveableBody", {{"characterMover", characterMover}}); }

void MoveableBody::OnPhysics() {
    // Cleared before the early return, so a skipped tick reads as no step.
    _lastStep = glm::vec3(0.0f);
    if (inputControls == nullptr || !characterMover->colliderEnabled()) return;
    const float dt = time().deltaTime;

    glm::vec3 v(inputControls->inputX, 0.0f, inputControls->inputY);
    // Here the input is cut to unit length and gives direction only; otherwise half deflection
    // gives half speed.
    if (alwaysMove) {
        if (glm::length(v) <= kInputThreshold) v = transform().forward();
        v.y = 0.0f;
        const float len = glm::length(v);
        v = len > 0.0f ? v / len : glm::vec3(0.0f, 0.0f, 1.0f);
    }

    glm::vec3 m(0.0f);
    if (glm::length(v) >= kInputThreshold) {
        if (_isStop) {
            _isStop = false;
            _startMove = true;
            _currentAccelTime = startMoveTime;
        }
        // Speed 2 with a bonus of -3 becomes 0.1, which keeps the division below finite.
        float s = movementSpeed + _speedBonus;
        if (s <= 0.0f) s = kMinSpeed;
        _turnSmoothTime = rotationSpeedFactor / s;

        const float targetYaw = glm::degrees(std::atan2(v.x, v.z));
        const float currentYaw = transform().yawDegrees();
        const float yaw = engine::SmoothDampAngle(currentYaw, targetYaw, _turnSmoothVelocity, _turnSmoothTime, dt);
        transform().SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)));

        const glm::vec3 direction = alwaysMove ? transform().forward() : v;
        m = s * dt * direction;
        _lastMovement = m;
    } else if (!_isStop) {
        _isStop = true;
        _startMove = false;
        _currentAccelTime = stopMoveTime;
    }

    if (_currentAccelTime > 0.0f) {
        // Both ramps divide by startMoveTime: after a release the unit coasts at full speed for
        // stopMoveTime - startMoveTime before it slows down.
        const float f = startMoveTime > 0.0f ? std::clamp(1.0f - _currentAccelTime / startMoveTime, 0.0f, 1.0f) : 1.0f;
        // With startMoveTime 0.5 and 0.25 left, f is 0.5, so a stop takes half of the last driven
        // step.
        if (_isStop)
            m = _lastMovement * (1.0f - f);
        else
            m *= f;
        _currentAccelTime = std::max(0.0f, _currentAccelTime - dt);
    }

    if (glm::length(m) > kMinStep) {
        _lastStep = m;
        characterMover->Move(m);
    }
}

} // namespace Talvik::PondRush
