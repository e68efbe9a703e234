/*
 * Frames turn the unit's power into a target field of view and physics ticks ease the camera
 * toward it; the two meet only in _fieldOfViewTarget. While no power is set, the last target stays
 * and the easing goes on.
 */
#include "game/units/CameraFOVDMPower.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/match/DeathMatchAgentPower.h"
#include "game/units/FieldOfViewEasing.h"

#include <algorithm>

namespace Talvik::PondRush {

void CameraFOVDMPower::SetUnitPower(DeathMatchAgentPower* power) { _agentPower.Reset(power); }
void CameraFOVDMPower::SetCamera(engine::Camera* camera) { _mainCamera.Reset(camera); }
engine::Camera* CameraFOVDMPower::GetCamera() const { return _mainCamera.Get(); }

float CameraFOVDMPower::TargetForPower(int power) const {
    // With the defaults, power 150 gives x = 1.5 and 50 * -0.5 + 90 * 1.5 = 110.
    const float x = maxPower > 0 ? static_cast<float>(power) / static_cast<float>(maxPower) : 1.0f;
    return std::min(minFieldOfView * (1.0f - x) + maxFieldOfView * x, fieldOfViewLimit);
}

void CameraFOVDMPower::OnStart() {
    if (!_mainCamera) _mainCamera.Reset(engine::Camera::Main(world()));
    _fieldOfViewTarget = minFieldOfView;
}

void CameraFOVDMPower::OnFrame() {
    if (DeathMatchAgentPower* power = _agentPower.Get()) _fieldOfViewTarget = TargetForPower(power->GetPower());
}

void CameraFOVDMPower::OnPhysics() {
    EaseFieldOfView(_mainCamera.Get(), _fieldOfViewTarget, valueSpeed, time().fixedDeltaTime);
}

} // namespace Talvik::PondRush
