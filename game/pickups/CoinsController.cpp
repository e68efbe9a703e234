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
    if (coinTransform == nullptr) return;
    // Coins come and go all match long: room for a good many at once, taken with the first.
    if (_idleCoins.capacity() < kCoinsRoom) _idleCoins.reserve(kCoinsRoom);
    _idleCoins.push_back(coinTransform);
}

void CoinsController::UnregisterCoin(engine::Transform* coinTransform) { RemoveFirst(_idleCoins, coinTransform); }

void CoinsController::RegisterCoinCollector(ICoinsCollector* value) {
    if (value == nullptr) return;
    _coinCollectors.push_back(value);
    _collectorsWalk.reserve(2 * _coinCollectors.capacity());
}

void CoinsController::UnregisterCoinCollector(ICoinsCollector* value) { RemoveFirst(_coinCollectors, value); }

void CoinsController::RegisterListener(ICoinsControllerListener* value) {
    if (value == nullptr || std::find(_listeners.begin(), _listeners.end(), value) != _listeners.end()) return;
    _listeners.push_back(value);
    _listenersWalk.reserve(2 * _listeners.capacity());
}

void CoinsController::UnregisterListener(ICoinsControllerListener* value) { RemoveFirst(_listeners, value); }

void CoinsController::CollectCoin(engine::Transform* coinTransform, engine::Transform* coinCollector) {
    if (coinTransform == nullptr) return;
    Coin* coin = coinTransform->gameObject().GetComponent<Coin>();
    // A coin is taken once: a second touch (another unit in the same tick) must not apply it again.
    if (coin != nullptr && coin->IsCollected()) return;
    RemoveFirst(_idleCoins, coinTransform);
    // Snapshots: a collector may unregister while it is told (a unit that dies from this very
    // pick-up). They go on kept stacks (a nested collection stacks on top), so a pick-up needs no heap.
    const std::size_t collectorsFrom = _collectorsWalk.size();
    _collectorsWalk.insert(_collectorsWalk.end(), _coinCollectors.begin(), _coinCollectors.end());
    const std::size_t collectorsTo = _collectorsWalk.size();
    for (std::size_t i = collectorsFrom; i < collectorsTo; ++i)
        _collectorsWalk[i]->OnCoinCollected(*coinTransform, coinCollector);
    _collectorsWalk.resize(collectorsFrom);
    const std::size_t listenersFrom = _listenersWalk.size();
    _listenersWalk.insert(_listenersWalk.end(), _listeners.begin(), _listeners.end());
    const std::size_t listenersTo = _listenersWalk.size();
    for (std::size_t i = listenersFrom; i < listenersTo; ++i) _listenersWalk[i]->OnCoinCollected(*coinTransform);
    _listenersWalk.resize(listenersFrom);
    if (coin != nullptr) coin->OnCollectedBy(coinCollector);
}

} // namespace Talvik::PondRush
