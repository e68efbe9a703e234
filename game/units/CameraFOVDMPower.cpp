#include "game/units/CameraFOVDMPower.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/match/DeathMatchAgentPower.h"

#include <algorithm>

namespace Talvik::PondRush {

float CameraFOVDMPower::TargetForPower(int power) const {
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
    engine::Camera* camera = _mainCamera.Get();
    if (camera == nullptr) return;
    const float t = std::clamp(valueSpeed * time().fixedDeltaTime, 0.0f, 1.0f);
    camera->fieldOfView += (_fieldOfViewTarget - camera->fieldOfView) * t;
}

} // namespace Talvik::PondRush
