#pragma once
// Moves a camera rig toward its target plus an offset on every physics tick, critically damped so the
// rig trails a swimming unit without jitter. Without a target the rig stays where it is.
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <glm/glm.hpp>

namespace Talvik::PondRush {

class SmoothFollow : public engine::Component {
public:
    // World-space distance from the target to the rig.
    glm::vec3 offset{0.0f};
    // Seconds the rig takes, roughly, to catch up with the target.
    float smoothTime = 0.3f;

    void SetOffset(const glm::vec3& value) { offset = value; }
    const glm::vec3& GetOffset() const { return offset; }
    void SetSmoothTime(float value) { smoothTime = value; }
    float GetSmoothTime() const { return smoothTime; }

    void SetTarget(engine::Transform* target) { _target.Reset(target != nullptr ? &target->gameObject() : nullptr); }
    // None once the target object is gone.
    engine::Transform* GetTarget() const { return _target ? &_target->transform() : nullptr; }
    // Jumps to target + offset at once and drops the glide speed; does nothing without a target.
    void StickToTarget();

    const glm::vec3& velocity() const { return _velocity; }

protected:
    void OnPhysics() override;

private:
    engine::WeakRef<engine::GameObject> _target;
    glm::vec3 _velocity{0.0f};
};

} // namespace Talvik::PondRush
