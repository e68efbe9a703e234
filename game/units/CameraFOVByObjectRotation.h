#pragma once
// Sets a camera's field of view from how far a model has turned away from its rest yaw: 0 at rest,
// 1 when it faces the other way, either way round.
#include "engine/core/Curve.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Camera;
}

namespace Talvik::PondRush {

class CameraFOVByObjectRotation : public engine::Component {
public:
    engine::Camera* cam = nullptr;
    float minFOV = 60.0f;
    float maxFOV = 55.0f;
    // Turn share (0..1) -> blend from minFOV (0) to maxFOV (1).
    engine::Curve curve;

    void SetTarget(engine::Transform* target) { _target.Reset(target != nullptr ? &target->gameObject() : nullptr); }
    // The turn share of a local yaw in degrees: 0 at 0 and 360, 1 at 180.
    static float TurnShare(float yawDegrees);

protected:
    void OnFrame() override;

private:
    engine::WeakRef<engine::GameObject> _target;
};

} // namespace Talvik::PondRush
