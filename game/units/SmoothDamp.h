#pragma once
// Glides its object onto a target's position (no offset) on every physics tick.
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <glm/glm.hpp>

namespace Talvik::PondRush {

class SmoothDamp : public engine::Component {
public:
    float smoothTime = 0.3f;

    void SetTarget(engine::Transform* target) { _target.Reset(target != nullptr ? &target->gameObject() : nullptr); }
    engine::Transform* GetTarget() const { return _target ? &_target->transform() : nullptr; }

protected:
    void OnPhysics() override;

private:
    engine::WeakRef<engine::GameObject> _target;
    glm::vec3 _velocity{0.0f};
};

} // namespace Talvik::PondRush
