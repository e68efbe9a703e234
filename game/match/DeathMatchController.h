#pragma once
// The agent registry of the running match: ids, names, power-change listeners, and the contact queue
// that turns reported contacts into kills once per physics tick.
#include "game/match/AgentIds.h"

#include <map>
#include <string>
#include <vector>

namespace Talvik {
class NicksCollection;
class ScriptableEvent;
}

namespace Talvik::PondRush {

class DeathMatchAgent;
class DeathMatchGameStatistics;
class DeathMatchUIController;
class DMGameController;

class IDeathMatchControllerListener {
public:
    virtual ~IDeathMatchControllerListener() = default;
    virtual void OnUnitPowerChange(DeathMatchAgent& agent) = 0;
};

class DeathMatchController {
public:
    struct Collision {
        int winnerId = -1;
        int loserId = -1;
        int headToHead = 0; // 1 head against head, 0 head against tail
        bool operator==(const Collision&) const = default;
    };

    DeathMatchUIController* uiController = nullptr;
    // Source of bot names; bots are named "Bot {id}" when it is not wired.
    const NicksCollection* nicksCollection = nullptr;
    DeathMatchGameStatistics* dmGameStatistics = nullptr;
    ScriptableEvent* onUnitKillEvent = nullptr;

    void OnAwake();
    void SetGameController(DMGameController* controller) { _gameController = controller; }
    DMGameController* gameController() const { return _gameController; }

    void RegisterListener(IDeathMatchControllerListener* listener);
    void RemoveListener(IDeathMatchControllerListener* listener);

    void RegisterAgent(DeathMatchAgent& agent);
    void RemoveAgent(DeathMatchAgent& agent);
    void OnAllAgentsCreated();
    void OnAgentPowerChange(DeathMatchAgent& agent);

    void OnHeadCollision(int winnerId, int loserId);
    void OnTailCollision(int winnerId, int loserId, int headToHead);
    void UpdateCollisions();

    void OnLastAlive();
    void OnGameEndByTimer();

    // Living agents by id, ascending.
    const std::map<int, DeathMatchAgent*>& GetAgents() const { return _agents; }
    const std::vector<Collision>& queuedCollisions() const { return _collisions; }
    std::size_t listenerCount() const { return _listeners.size(); }

private:
    void OnKill(int winnerId, int loserId, bool headToHead);

    std::map<int, DeathMatchAgent*> _agents;
    std::vector<IDeathMatchControllerListener*> _listeners;
    std::vector<IDeathMatchControllerListener*> _notifying;
    std::vector<Collision> _collisions;
    // The batch being resolved (see UpdateCollisions), kept with its room.
    std::vector<Collision> _resolving;
    static constexpr std::size_t kCollisionsRoom = 32;
    DMGameController* _gameController = nullptr;
    int _nextId = kPlayerAgentId;
};

} // namespace Talvik::PondRush
