#pragma once
// Coins earned while the game was closed, at the hourly rate of the offline coins upgrade.
#include <cstdint>

namespace engine {
class Clock;
class KeyValueStore;
} // namespace engine

namespace Talvik {

class PlayerData;

class PlayerOfflineCoins {
public:
    PlayerOfflineCoins(PlayerData& playerData, engine::KeyValueStore& store, const engine::Clock& clock)
        : playerData(&playerData), _store(&store), _clock(&clock) {}

    PlayerData* playerData;
    // A computed reward below this counts as none.
    int minReward = 10;
    // Offline time beyond this earns nothing more.
    float maxHours = 8.0f;

    // Coins waiting to be collected; 0 when there is nothing (or it was already collected this run).
    // The first call with no valid stored time starts the clock.
    int GetOfflineReward();
    // Marks the reward collected for this run and restarts the clock. The caller pays the coins.
    void OnRewardCollected();
    bool rewardCollected() const { return _rewardCollected; }

private:
    void Save();

    engine::KeyValueStore* _store;
    const engine::Clock* _clock;
    // Lives as long as the asset, i.e. the program's run.
    bool _rewardCollected = false;
};

} // namespace Talvik
