#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {
std::vector<std::pair<const World*, PhysicsWorld*>>& Registry() {
    static std::vector<std::pair<const World*, PhysicsWorld*>> registry;
    return registry;
}
} // namespace

struct PhysicsWorld::Impl {
    std::vector<Collider*> statics;
    std::vector<CharacterMover*> movers;
    std::uint32_t nextSerial = 1;
    std::uint32_t ignoreMatrix[Layers::kCount] = {};
};

PhysicsWorld::PhysicsWorld(World& world, float /*cellSize*/) : _world(&world), _impl(std::make_unique<Impl>()) {
    if (Find(world) != nullptr) Log::Error("PhysicsWorld: this world already has a physics world");
    else Registry().emplace_back(&world, this);
    world.AddSystem(*this);
}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : _impl->statics) c->_physics = nullptr;
    for (CharacterMover* m : _impl->movers) m->_physics = nullptr;
    auto& reg = Registry();
    reg.erase(std::remove_if(reg.begin(), reg.end(), [this](const auto& e) { return e.second == this; }), reg.end());
    _world->RemoveSystem(*this);
}

PhysicsWorld* PhysicsWorld::Find(const World& world) {
    for (const auto& e : Registry())
        if (e.first == &world) return e.second;
    return nullptr;
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider._physics != nullptr) return;
    collider._physics = this;
    if (collider._serial == 0) collider._serial = _impl->nextSerial++;
    if (collider.shape() == ColliderShape::Capsule) {
        collider._slot = static_cast<std::uint32_t>(_impl->movers.size());
        _impl->movers.push_back(static_cast<CharacterMover*>(&collider));
    } else {
        collider._slot = static_cast<std::uint32_t>(_impl->statics.size());
        _impl->statics.push_back(&collider);
    }
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider._physics != this) return;
    collider._physics = nullptr;
    if (collider.shape() == ColliderShape::Capsule) {
        auto& v = _impl->movers;
        v.erase(std::remove(v.begin(), v.end(), &collider), v.end());
    } else {
        auto& v = _impl->statics;
        v.erase(std::remove(v.begin(), v.end(), &collider), v.end());
    }
}

CollisionFlags PhysicsWorld::MoveMover(CharacterMover& mover, const glm::vec3& motion) {
    mover.transform().SetPosition(mover.transform().position() + motion);
    mover._lastMotion = motion;
    return CollisionNone;
}

bool PhysicsWorld::Raycast(const glm::vec3&, const glm::vec3&, float, LayerMask, RaycastHit&, bool) const {
    return false;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount) return;
    if (ignore) {
        _impl->ignoreMatrix[a] |= Layers::Mask(b);
        _impl->ignoreMatrix[b] |= Layers::Mask(a);
    } else {
        _impl->ignoreMatrix[a] &= ~Layers::Mask(b);
        _impl->ignoreMatrix[b] &= ~Layers::Mask(a);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount) return false;
    return (_impl->ignoreMatrix[a] & Layers::Mask(b)) != 0;
}

std::size_t PhysicsWorld::colliderCount() const { return _impl->statics.size() + _impl->movers.size(); }
std::size_t PhysicsWorld::moverCount() const { return _impl->movers.size(); }
std::size_t PhysicsWorld::contactCount() const { return 0; }

void PhysicsWorld::AfterPhysicsTick() {}
void PhysicsWorld::OnSceneUnload() {}

} // namespace engine
