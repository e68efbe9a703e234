#pragma once
// Base of every shape that takes part in physics. A collider registers with the world's PhysicsWorld
// while its component is enabled and its object active; its layer is its object's layer.
//
// Contacts and movers work in the water plane: what counts is the x-z footprint (only the yaw of a
// box matters) and the vertical extent, which must overlap. Ray casts use full 3D shapes.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>

namespace engine {

class Collider;
class PhysicsWorld;
namespace physics_detail {
struct ContactListeners;
// The listeners of a collider's object, taken on first use and kept with the collider.
ContactListeners& ListenersOf(Collider& collider);
} // namespace physics_detail

enum class ColliderShape { Sphere, Box, Plane, Capsule };

class Collider : public Component {
public:
    Collider(const Collider& other);
    Collider& operator=(const Collider&) = delete;
    ~Collider() override;

    ColliderShape shape() const { return _shape; }

    // A trigger blocks nothing; it reports enter/stay/exit with the movers that touch it.
    bool isTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);

    // Offset of the shape from the object's origin, in the object's local frame.
    const glm::vec3& center() const { return _center; }
    void SetCenter(const glm::vec3& center);
    glm::vec3 worldCenter() const;

    int layer() const;

    // Taking part in physics right now (registered, and not switched off during a contact pass).
    bool inPhysics() const { return _physics != nullptr; }
    PhysicsWorld* physicsWorld() const { return _physics; }

protected:
    explicit Collider(ColliderShape shape);
    // Subclasses that override these must call them.
    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this whenever their size changes, so cached shapes are taken again.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend physics_detail::ContactListeners& physics_detail::ListenersOf(Collider& collider);
    static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

    ColliderShape _shape;
    bool _isTrigger = false;
    glm::vec3 _center{0.0f};

    // Bookkeeping of the physics world; never copied.
    PhysicsWorld* _physics = nullptr;
    std::uint32_t _serial = 0;   // stable order of contacts; given on first registration
    std::uint32_t _slot = 0;     // position in the physics world's lists
    std::uint32_t _triggerSlot = kNoSlot;  // position in its list of triggers, when on it
    // The listeners of this collider's object, taken on its first contact.
    std::unique_ptr<physics_detail::ContactListeners> _listeners;
};

} // namespace engine
