#pragma once
// Anything a unit picks up from the water besides toys (boosters and math gates): carries the id of
// a powerup record and applies it to the unit that touches it, once.
#include "engine/scene/Component.h"

namespace engine {
class Collider;
class Transform;
}

namespace Talvik::PondRush {

class CoinAnimator;
class CoinsController;

class Coin : public engine::Component {
public:
    // Id of the powerup record applied on collection.
    int powerupId = 1;
    CoinsController* coinsController = nullptr;
    // The pick-up's trigger; switched off the moment the coin is collected.
    engine::Collider* myCollider = nullptr;
    CoinAnimator* coinAnimator = nullptr;

    void SetId(int id) { powerupId = id; }
    int GetId() const { return powerupId; }
    bool IsCollected() const { return _collected; }

    // Bound to the coin's tag-filtered trigger forwarder.
    void OnTrigger(engine::Collider& other);
    // Called by the registry; `collector` is the unit's transform or nullptr.
    void OnCollectedBy(engine::Transform* collector);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Vanish();

    bool _registered = false;
    bool _collected = false;
};

// Empties the coin registry when its scene is created, so every scene starts with empty lists.
class CoinsControllerMono : public engine::Component {
public:
    CoinsController* coinsController = nullptr;

protected:
    void OnCreate() override;
};

} // namespace Talvik::PondRush
