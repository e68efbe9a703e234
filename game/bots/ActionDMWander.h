#pragma once
// Picks a random point on the water around the bot, checked by a ray cast down against "Water".
#include "engine/core/WeakRef.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "game/match/AgentBrain.h"

namespace engine {
class GameObject;
class PhysicsWorld;
} // namespace engine

namespace Talvik::PondRush {

class ActionDMWander : public engine::Component, public IAgentFinder {
public:
    float minRadius = 6.0f;
    float maxRadius = 8.0f;
    int maxAttempts = 100;
    engine::PhysicsWorld* physics = nullptr;

    // Never none: without a water hit the target stays at the bot's own position.
    engine::Transform* FindTarget();
    void SetRadius(float value) override { maxRadius = value; }

    engine::GameObject* wanderTarget() const { return _wanderTarget.Get(); }

protected:
    void OnCreate() override;

private:
    engine::LayerMask _waterLayer = 0;
    engine::WeakRef<engine::GameObject> _wanderTarget;
};

} // namespace Talvik::PondRush
