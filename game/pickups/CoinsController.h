#pragma once
// Registry of the pick-ups still lying on the water, of the units that collect them and of the
// parties that want to hear about collections. One instance lives for the whole program.
#include <vector>

namespace engine {
class Transform;
}

namespace Talvik::PondRush {

class CoinsController {
public:
    // Told about every collection by anyone (all agents: bot targets and magnets let go of the coin).
    class ICoinsCollector {
    public:
        virtual ~ICoinsCollector() = default;
        // coinCollector is nullptr when the coin went away without a unit taking it.
        virtual void OnCoinCollected(engine::Transform& coin, engine::Transform* coinCollector) = 0;
    };
    // Told about every collection after the collectors.
    class ICoinsControllerListener {
    public:
        virtual ~ICoinsControllerListener() = default;
        virtual void OnCoinCollected(engine::Transform& coin) = 0;
    };

    // Empties every list; run when a scene that uses coins is created.
    void OnAwake();

    void RegisterCoin(engine::Transform* coinTransform);
    // Drops a coin that leaves the water without being collected (destroyed with its level).
    void UnregisterCoin(engine::Transform* coinTransform);
    void RegisterCoinCollector(ICoinsCollector* value);
    void UnregisterCoinCollector(ICoinsCollector* value);
    void RegisterListener(ICoinsControllerListener* value);
    void UnregisterListener(ICoinsControllerListener* value);

    int GetCoinsRemaining() const { return static_cast<int>(_idleCoins.size()); }
    // The live list, in registration order; read it, never change it.
    const std::vector<engine::Transform*>& GetIdleCoins() const { return _idleCoins; }

    // `coinCollector` is the transform of a unit carrying a DeathMatchAgent, or nullptr.
    void CollectCoin(engine::Transform* coinTransform, engine::Transform* coinCollector);

private:
    std::vector<engine::Transform*> _idleCoins;
    std::vector<ICoinsCollector*> _coinCollectors;
    std::vector<ICoinsControllerListener*> _listeners;
    static constexpr std::size_t kCoinsRoom = 256;
    // Snapshots of the two lists while a collection tells them (see CollectCoin).
    std::vector<ICoinsCollector*> _collectorsWalk;
    std::vector<ICoinsControllerListener*> _listenersWalk;
};

} // namespace Talvik::PondRush
