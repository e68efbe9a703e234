/*
 * Ties a collider to the physics world of its scene: enabling registers it, disabling or
 * destroying it takes it out, and changes to its shape are passed on in between. The pointer
 * _physics doubles as the registered flag, so each of these steps tests it first.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ControllerHit.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactListeners.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

Collider::Collider(ColliderShape shape) : _shape(shape) {}

// The copy starts unregistered and without listeners: a copied slot would name the original's
// place in the world's lists.
Collider::Collider(const Collider& other)
    : Component(other), _shape(other._shape), _isTrigger(other._isTrigger), _center(other._center) {}

Collider::~Collider() {
    // Normally gone already (disabled before destruction); nobody may be told about a half-destroyed one.
    if (_physics != nullptr) _physics->Unregister(*this, false);
}

void Collider::SetTrigger(bool trigger) {
    _isTrigger = trigger;
    // Told after the flag is stored, so whatever the world reads back is current.
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

// Without a registration there is nothing to update, so the setters may be called before the
// collider is enabled.
void Collider::ShapeChanged() {
    if (_physics != nullptr) _physics->ShapeChanged(*this);
}

glm::vec3 Collider::worldCenter() const { return transform().TransformPoint(_center); }

physics_detail::ContactListeners& physics_detail::ListenersOf(Collider& collider) {
    // The new list is empty; ForEachListener fills it through Refresh.
    if (!collider._listeners) collider._listeners = std::make_unique<ContactListeners>();
    return *collider._listeners;
}

int Collider::layer() const { return gameObject().layer(); }

void Collider::OnEnable() {
    if (_physics != nullptr) return;
    if (PhysicsWorld* physics = PhysicsWorld::Find(world())) physics->Register(*this);
}

void Collider::OnDisable() {
    if (_physics != nullptr) _physics->Unregister(*this);
}

float SphereCollider::worldRadius() const {
    const glm::vec3 s = glm::abs(transform().lossyScale());
    // The largest axis keeps the shape a sphere: radius 0.5 at scale (1, -3, 2) gives 1.5.
    return _radius * std::max({s.x, s.y, s.z});
}

glm::vec3 BoxCollider::worldHalfExtents() const { return glm::abs(_size * transform().lossyScale()) * 0.5f; }

GameObject& RaycastHit::gameObject() const { return collider->gameObject(); }
GameObject& Collision::gameObject() const { return collider->gameObject(); }

GameObject& ControllerHit::gameObject() const { return collider->gameObject(); }
Transform& ControllerHit::transform() const { return collider->transform(); }
// The shape tag replaces a dynamic_cast, which holds only while Capsule is used by CharacterMover
// alone. Unlike the accessors above, this accepts a null collider.
CharacterMover* ControllerHit::otherMover() const {
    return collider != nullptr && collider->shape() == ColliderShape::Capsule ? static_cast<CharacterMover*>(collider)
                                                                               : nullptr;
}

} // namespace engine
