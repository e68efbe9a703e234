#pragma once
// A flat rectangle facing the object's up axis: the water surface for ray casts. It never blocks movers
// and takes part in no contacts (a mover swims on it, not into it). A size component of 0 or less
// means unbounded along that local axis. Rays hit it only from the side its normal faces.
#include "engine/physics/Collider.h"

#include <glm/glm.hpp>

namespace engine {

class PlaneCollider : public Cloneable<PlaneCollider, Collider> {
public:
    explicit PlaneCollider(const glm::vec2& size = glm::vec2(0.0f)) : Cloneable(ColliderShape::Plane), _size(size) {}

    // Extent along local x and local z, before the object's scale.
    const glm::vec2& size() const { return _size; }
    void SetSize(const glm::vec2& size) {
        _size = size;
        ShapeChanged();
    }

private:
    glm::vec2 _size;
};

} // namespace engine
