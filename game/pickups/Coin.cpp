/*
 * Takes a pick-up from its pop-in to its single collection. A touch goes to the registry, which
 * drops the coin from the idle list, tells its collectors and listeners and then calls back into
 * OnCollectedBy; without a registry the touch goes there directly. That method marks the coin
 * taken, applies the powerup to the unit and leaves the removal of the object to the animator's
 * closing animation, or destroys it at once when there is no animator.
 */
#include "game/pickups/Coin.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/match/DeathMatchAgent.h"
#include "game/pickups/CoinAnimator.h"
#include "game/pickups/CoinsController.h"

namespace Talvik::PondRush {

void Coin::OnStart() {
    if (coinAnimator != nullptr) coinAnimator->Appear();
    // A coin taken before its start must stay out of the idle list: OnDestroy skips collected
    // coins, so the entry would remain.
    if (_collected) return;
    if (coinsController != nullptr) {
        coinsController->RegisterCoin(&transform());
        _registered = true;
    } else {
        engine::Log::Error("Coin: '" + gameObject().name() + "' has no coin registry");
    }
}

void Coin::OnDestroy() {
    // A coin removed with its level must not stay in the idle list that magnets and bots read.
    if (_registered && !_collected && coinsController != nullptr) coinsController->UnregisterCoin(&transform());
}

void Coin::OnTrigger(engine::Collider& other) {
    // Two units touching in the same tick: the first one takes it.
    if (_collected) return;
    engine::Transform* collector = &other.gameObject().transform();
    if (coinsController != nullptr)
        coinsController->CollectCoin(&transform(), collector);
    else
        OnCollectedBy(collector);
}

void Coin::OnCollectedBy(engine::Transform* collector) {
    if (_collected) return;
    // Set before the powerup is applied, so a touch arriving while the unit reacts finds the coin
    // taken.
    _collected = true;
    if (myCollider != nullptr) myCollider->SetEnabled(false);
    if (collector == nullptr) {
        Vanish();
        return;
    }
    DeathMatchAgent* agent = collector->gameObject().GetComponentInParent<DeathMatchAgent>();
    if (agent == nullptr) {
        engine::Log::Warning("Coin: '" + collector->gameObject().name() + "' is not a unit; pick-up dropped");
        Vanish();
        return;
    }
    agent->OnPowerupById(powerupId, true);
    if (coinAnimator != nullptr)
        coinAnimator->Win(agent->GetPower(), true);
    else
        world().Destroy(gameObject());
}

void Coin::Vanish() {
    if (coinAnimator != nullptr)
        coinAnimator->Disappear(true);
    else
        world().Destroy(gameObject());
}

void CoinsControllerMono::OnCreate() {
    if (coinsController != nullptr) coinsController->OnAwake();
}

} // namespace Talvik::PondRush
