#pragma once
// Widens the main camera's field of view with the player's power. The target follows the power share
// unclamped (a unit past maxPower widens the view further, up to a sane limit); the view eases toward
// it every physics tick.
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

namespace Talvik::PondRush {

class DeathMatchAgentPower;

class CameraFOVDMPower : public engine::Component {
public:
    float minFieldOfView = 50.0f;
    float maxFieldOfView = 90.0f;
    // Share of the remaining gap closed per second.
    float valueSpeed = 0.3f;
    int maxPower = 100;
    // Powers far past maxPower would otherwise aim at 180 degrees and more, where the perspective breaks.
    float fieldOfViewLimit = 170.0f;

    void SetUnitPower(DeathMatchAgentPower* power);
    // The camera to drive; when none is set the main camera is taken on the first tick.
    void SetCamera(engine::Camera* camera);
    engine::Camera* GetCamera() const;
    float TargetForPower(int power) const;
    float fieldOfViewTarget() const { return _fieldOfViewTarget; }

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnPhysics() override;

private:
    engine::WeakRef<engine::Camera> _mainCamera;
    float _fieldOfViewTarget = 50.0f;
    engine::WeakRef<DeathMatchAgentPower> _agentPower;
};

} // namespace Talvik::PondRush
