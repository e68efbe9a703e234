#pragma once
// Turns a model about the vertical axis while the pointer drags over this node: a drag across the
// whole screen width is one turn, against the drag direction.
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

#include <glm/glm.hpp>

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace Talvik {

class UnitModelRotator : public engine::Component, public engine::IDragHandler {
public:
    engine::Transform* objectToRotate = nullptr;
    // Degrees; the world orientation the object gets each time the rotator is enabled.
    glm::vec3 startRotation{0.0f};
    // Gives the screen width in pixels; without it drags do nothing.
    engine::Camera* screenCamera = nullptr;

    void OnDrag(const engine::PointerEventData& data) override;

protected:
    void OnEnable() override;
};

} // namespace Talvik
