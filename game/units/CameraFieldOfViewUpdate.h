#pragma once
// Widens the main camera's field of view while the joystick is pushed, easing back when it is let go.
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

namespace Talvik::PondRush {

class InputControls;

class CameraFieldOfViewUpdate : public engine::Component {
public:
    float minFieldOfView = 40.0f;
    float maxFieldOfView = 60.0f;
    // Share of the remaining gap closed per second.
    float valueSpeed = 0.3f;
    InputControls* inputControls = nullptr;

    // The camera to drive; when none is set the main camera is taken on the first tick.
    void SetCamera(engine::Camera* camera);
    float fieldOfViewTarget() const { return _fieldOfViewTarget; }

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnPhysics() override;

private:
    engine::WeakRef<engine::Camera> _mainCamera;
    float _fieldOfViewTarget = 40.0f;
};

} // namespace Talvik::PondRush
