#pragma once
// Physics of one World: keeps its colliders, moves character movers against them, answers ray casts
// and, after every component's physics tick, reports contacts.
//
// One per World, owned by it: world.Get<PhysicsWorld>() makes it on first use (colliders enabled
// before then join at once) and the world destroys it after every scene object. Colliders find it
// through Find(world) when they are enabled; without one they take part in nothing.
//
// Contacts: trigger colliders against movers (ITriggerListener), and solid touches of movers with walls
// and with each other (ICollisionListener). Each pass reports, in the order in which the two sides were
// first enabled, enter for new contacts, stay for lasting ones, exit for ended ones. A collider switched off during
// the pass (component disabled, object deactivated or destroyed) gets and causes nothing more in it;
// the other side of each contact it had entered hears the exit at once. Contacts are dropped without
// exits when the scene is unloaded.
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/World.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class CharacterMover;
enum CollisionFlags : unsigned;

class PhysicsWorld : public WorldSystem {
public:
    // Only the world makes it: world.Get<PhysicsWorld>().
    PhysicsWorld(World& world, World::Passkey);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    // The PhysicsWorld of a world, or nullptr when none was made.
    static PhysicsWorld* Find(const World& world);

    World& world() const { return *_world; }

    // Nearest hit along the ray within maxDistance on the layers of layerMask. Triggers are hit only
    // when asked; shapes that contain the origin are not hit. False for a zero direction.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask layerMask,
                 RaycastHit& out, bool hitTriggers = false) const;
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& out) const {
        return Raycast(origin, direction, std::numeric_limits<float>::infinity(), Layers::kAll, out);
    }

    // Movers on layer a pass through colliders on layer b (and the other way round) while ignored.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    std::size_t colliderCount() const;
    std::size_t moverCount() const;
    // Contacts (trigger and solid) alive after the last pass.
    std::size_t contactCount() const;

    void ReserveForSpawns(double ratio) override;
    void AfterPhysicsTick() override;
    void OnSceneUnload() override;

private:
    friend class Collider;
    friend class CharacterMover;
    struct Impl;

    void Register(Collider& collider);
    // notify: tell the other sides of its contacts that they ended.
    void Unregister(Collider& collider, bool notify = true);
    void ShapeChanged(Collider& collider);
    CollisionFlags MoveMover(CharacterMover& mover, const glm::vec3& motion);

    World* _world;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
