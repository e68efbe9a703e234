#include "game/pickups/CoinsController.h"

#include "engine/scene/GameObject.h"
#include "game/pickups/Coin.h"

#include <algorithm>

namespace Talvik::PondRush {

namespace {
template <class T>
void RemoveFirst(std::vector<T*>& list, T* value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}
} // namespace

void CoinsController::OnAwake() {
    _listeners.clear();
    _idleCoins.clear();
    _coinCollectors.clear();
}

void CoinsController::RegisterCoin(engine::Transform* coinTransform) {
    if (coinTransform != nullptr) _idleCoins.push_back(coinTransform);
}

void CoinsController::UnregisterCoin(engine::Transform* coinTransform) { RemoveFirst(_idleCoins, coinTransform); }

void CoinsController::RegisterCoinCollector(ICoinsCollector* value) {
    if (value != nullptr) _coinCollectors.push_back(value);
}

void CoinsController::UnregisterCoinCollector(ICoinsCollector* value) { RemoveFirst(_coinCollectors, value); }

void CoinsController::RegisterListener(ICoinsControllerListener* value) {
    if (value != nullptr && std::find(_listeners.begin(), _listeners.end(), value) == _listeners.end())
        _listeners.push_back(value);
}

void CoinsController::UnregisterListener(ICoinsControllerListener* value) { RemoveFirst(_listeners, value); }

void CoinsController::CollectCoin(engine::Transform* coinTransform, engine::Transform* coinCollector) {
    if (coinTransform == nullptr) return;
    Coin* coin = coinTransform->gameObject().GetComponent<Coin>();
    // A coin is taken once: a second touch (another unit in the same tick) must not apply it again.
    if (coin != nullptr && coin->IsCollected()) return;
    RemoveFirst(_idleCoins, coinTransform);
    // Copies: a collector may unregister while it is told (a unit that dies from this very pick-up).
    std::vector<ICoinsCollector*> collectors = _coinCollectors;
    for (ICoinsCollector* c : collectors) c->OnCoinCollected(*coinTransform, coinCollector);
    std::vector<ICoinsControllerListener*> listeners = _listeners;
    for (ICoinsControllerListener* l : listeners) l->OnCoinCollected(*coinTransform);
    if (coin != nullptr) coin->OnCollectedBy(coinCollector);
}

} // namespace Talvik::PondRush
