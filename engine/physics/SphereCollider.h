#pragma once
// A sphere (a circle in the water plane). The radius is scaled by the largest axis of the object's scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Cloneable<SphereCollider, Collider> {
public:
    explicit SphereCollider(float radius = 0.5f, bool trigger = false) : Cloneable(ColliderShape::Sphere), _radius(radius) {
        SetTrigger(trigger);
    }

    float radius() const { return _radius; }
    void SetRadius(float radius) {
        _radius = radius;
        ShapeChanged();
    }
    // Radius in world units.
    float worldRadius() const;

private:
    float _radius;
};

} // namespace engine
