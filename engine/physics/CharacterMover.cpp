/*
 * Moves a capsule-shaped character horizontally, through the physics world when there is one and
 * by a plain position change otherwise. Radius, height and vertical extent follow the object's
 * world scale.
 */
#include "engine/physics/CharacterMover.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

CharacterMover::CharacterMover(float radius, float height)
    : Cloneable(ColliderShape::Capsule), _radius(radius), _height(height) {}

// The last motion and collision flags are not copied in this list.
CharacterMover::CharacterMover(const CharacterMover& other)
    : Cloneable(other), _radius(other._radius), _height(other._height), _skinWidth(other._skinWidth) {}

float CharacterMover::worldRadius() const { return worldRadiusAt(glm::abs(transform().lossyScale())); }

float CharacterMover::worldHalfHeight() const { return worldHalfHeightAt(std::abs(transform().lossyScale().y)); }

float CharacterMover::worldBottom() const { return worldCenter().y - worldHalfHeight(); }

float CharacterMover::worldTop() const { return worldCenter().y + worldHalfHeight(); }

CollisionFlags CharacterMover::Move(const glm::vec3& motion) {
    _lastMotion = glm::vec3(0.0f);
    _flags = CollisionNone;
    if (!isActiveAndEnabled()) return _flags;
    // Vertical motion is dropped, so the caller's y has no effect.
    const glm::vec3 flat(motion.x, 0.0f, motion.z);
    // NaN or infinity must not reach the position, so such a move does nothing.
    if (!std::isfinite(flat.x) || !std::isfinite(flat.z)) return _flags;
    if (PhysicsWorld* physics = physicsWorld()) {
        _flags = physics->MoveMover(*this, flat);
        return _flags;
    }
    // Without a physics world nothing can block, so the full motion applies and the flags stay
    // CollisionNone.
    transform().SetPosition(transform().position() + flat);
    _lastMotion = flat;
    return _flags;
}

} // namespace engine
