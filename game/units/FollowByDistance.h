#pragma once
// Keeps this object at a fixed distance behind a target, smoothed, always looking at it.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace engine {
class Transform;
}

namespace Talvik::PondRush {

class FollowByDistance : public engine::Component {
public:
    float offset = 1.0f;
    engine::Transform* target = nullptr;
    float smoothTime = 0.3f;

    void Init() { _sqrOffset = offset * offset; }
    // A positive targetOffset also replaces the distance.
    void SetTarget(engine::Transform* newTarget, float targetOffset);

protected:
    void OnStart() override { Init(); }
    void OnPhysics() override;

private:
    glm::vec3 _velocity{0.0f};
    float _sqrOffset = 1.0f;
};

} // namespace Talvik::PondRush
