#include "game/units/CameraFieldOfViewUpdate.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/units/FieldOfViewEasing.h"
#include "game/units/InputControls.h"

#include <algorithm>
#include <cmath>

namespace Talvik::PondRush {

void CameraFieldOfViewUpdate::SetCamera(engine::Camera* camera) { _mainCamera.Reset(camera); }

void CameraFieldOfViewUpdate::OnStart() {
    if (!_mainCamera) _mainCamera.Reset(engine::Camera::Main(world()));
    _fieldOfViewTarget = minFieldOfView;
}

void CameraFieldOfViewUpdate::OnFrame() {
    if (inputControls == nullptr) return;
    // Axes pushed into a corner (keys, a square stick) reach a length of 1.41: the widest view is at 1.
    const float m = std::min(std::hypot(inputControls->inputX, inputControls->inputY), 1.0f);
    _fieldOfViewTarget = minFieldOfView * (1.0f - m) + maxFieldOfView * m;
}

void CameraFieldOfViewUpdate::OnPhysics() {
    EaseFieldOfView(_mainCamera.Get(), _fieldOfViewTarget, valueSpeed, time().fixedDeltaTime);
}

} // namespace Talvik::PondRush
