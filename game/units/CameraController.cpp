/*
 * Shakes the camera's local pose by summing the running shakes each late frame. ShakeOnce adds an
 * instance, OnLateFrame updates them and drops the finished ones, and Restore puts the resting
 * pose back when the last one ends or the component is disabled.
 */
#include "game/units/CameraController.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Talvik::PondRush {

void CameraController::OnEvent(ScriptableEvent& e) {
    if (&e == shakeEvent) Shake();
}

// Room for overlapping shakes (each kill shakes), taken when the camera is made.
void CameraController::OnCreate() { _shakes.reserve(16); }

void CameraController::ShakeOnce(float shakeMagnitude, float shakeRoughness, float shakeFadeIn, float shakeFadeOut) {
    if (!isActiveAndEnabled()) return;
    // The resting pose is whatever the camera held before this burst of shaking began.
    if (_shakes.empty()) {
        // Read only while no shake runs; later it would take in a shaken offset.
        _restPosition = transform().localPosition();
        _restRotation = transform().localRotation();
    }
    engine::Random& draws = random != nullptr ? *random : world().random();
    const float seed = draws.Range(-100.0f, 100.0f);
    _shakes.emplace_back(shakeMagnitude, shakeRoughness, shakeFadeIn, shakeFadeOut, seed);
}

void CameraController::OnLateFrame() {
    if (_shakes.empty()) return;
    glm::vec3 sum{0.0f};
    const float dt = time().deltaTime;
    for (CameraShakeInstance& shake : _shakes) sum += shake.Update(dt);
    std::erase_if(_shakes, [](const CameraShakeInstance& s) { return s.finished(); });
    if (_shakes.empty()) {
        Restore();
        return;
    }
    // Offsets are added to the stored rest, not to the current pose, so they do not pile up; other
    // moves of the local pose during a shake are overwritten.
    transform().SetLocalPosition(_restPosition + sum * positionInfluence);
    transform().SetLocalRotation(_restRotation * engine::Transform::FromEuler(sum * rotationInfluence));
}

void CameraController::OnEnable() {
    if (shakeEvent != nullptr) shakeEvent->Subscribe(this);
}

void CameraController::OnDisable() {
    if (shakeEvent != nullptr) shakeEvent->Unsubscribe(this);
    // Without a running shake the stored pose may be stale or not yet taken, so it is left unused.
    if (!_shakes.empty()) Restore();
}

void CameraController::Restore() {
    _shakes.clear();
    transform().SetLocalPosition(_restPosition);
    transform().SetLocalRotation(_restRotation);
}

} // namespace Talvik::PondRush
