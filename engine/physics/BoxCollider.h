#pragma once
// An oriented box; size is the full extent along the object's local axes, scaled by the object's scale.
// Movers and contacts use its x-z footprint turned by the object's yaw; ray casts use the full box.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Cloneable<BoxCollider, Collider> {
public:
    explicit BoxCollider(const glm::vec3& size = glm::vec3(1.0f), bool trigger = false)
        : Cloneable(ColliderShape::Box), _size(size) {
        SetTrigger(trigger);
    }

    const glm::vec3& size() const { return _size; }
    void SetSize(const glm::vec3& size) {
        _size = size;
        ShapeChanged();
    }
    // Half extents in world units.
    glm::vec3 worldHalfExtents() const;

private:
    glm::vec3 _size;
};

} // namespace engine
