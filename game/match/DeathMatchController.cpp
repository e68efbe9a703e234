#include "game/match/DeathMatchController.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/core/ScriptableEvent.h"
#include "game/match/AgentIds.h"
#include "game/match/DMGameController.h"
#include "game/match/DeathMatchAgent.h"
#include "game/match/DeathMatchGameStatistics.h"
#include "game/profile/NicksCollection.h"
#include "game/ui/DeathMatchUIController.h"

#include <algorithm>

namespace Talvik::PondRush {

void DeathMatchController::OnAwake() {
    _collisions.clear();
    _listeners.clear();
    _agents.clear();
    _nextId = 0;
}

void DeathMatchController::RegisterListener(IDeathMatchControllerListener* listener) {
    if (listener != nullptr) _listeners.push_back(listener);
}

void DeathMatchController::RemoveListener(IDeathMatchControllerListener* listener) {
    auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    if (it != _listeners.end()) _listeners.erase(it);
}

void DeathMatchController::RegisterAgent(DeathMatchAgent& agent) {
    // A running counter rather than the map's size: ids stay unique even if an agent registers after
    // another one has left.
    const int id = _nextId++;
    agent.SetAgentId(id);
    if (id == kPlayerAgentId) {
        agent.SetAgentName("Player");
    } else if (nicksCollection != nullptr) {
        agent.SetAgentName(nicksCollection->GetRandomNick(agent.world().random()));
    } else {
        agent.SetAgentName("Bot " + std::to_string(id));
    }
    _agents[id] = &agent;
    if (uiController != nullptr) uiController->RegisterAgent(agent);
}

void DeathMatchController::RemoveAgent(DeathMatchAgent& agent) {
    _agents.erase(agent.GetAgentId());
    if (uiController != nullptr) uiController->UnregisterAgent(agent);
    if (_gameController != nullptr) _gameController->OnAgentKill(agent.GetAgentId());
}

void DeathMatchController::OnAllAgentsCreated() {
    if (dmGameStatistics == nullptr) return;
    for (auto& [id, agent] : _agents) dmGameStatistics->RegisterAgent(*agent);
}

void DeathMatchController::OnAgentPowerChange(DeathMatchAgent& agent) {
    // A listener may leave while being told (a bot that dies re-planning), so walk a copy: on a
    // stack kept between calls (a call from inside a listener copies on top of it), so none is made.
    const std::size_t from = _notifying.size();
    _notifying.insert(_notifying.end(), _listeners.begin(), _listeners.end());
    const std::size_t to = _notifying.size();
    for (std::size_t i = from; i < to; ++i) _notifying[i]->OnUnitPowerChange(agent);
    _notifying.resize(from);
    if (uiController != nullptr) uiController->OnAgentPowerChange(agent);
}

void DeathMatchController::OnHeadCollision(int winnerId, int loserId) { OnTailCollision(winnerId, loserId, 1); }

void DeathMatchController::OnTailCollision(int winnerId, int loserId, int headToHead) {
    const Collision c{winnerId, loserId, headToHead};
    if (std::find(_collisions.begin(), _collisions.end(), c) == _collisions.end()) _collisions.push_back(c);
}

void DeathMatchController::UpdateCollisions() {
    // Resolving reports nothing new; a contact reported meanwhile waits for the next tick.
    // The queue and a kept twin take turns, so a kill allocates nothing once both have room.
    std::vector<Collision>& queue = _resolving;
    queue.swap(_collisions);
    if (_collisions.capacity() < kCollisionsRoom) _collisions.reserve(kCollisionsRoom);
    for (const Collision& c : queue) {
        auto winner = _agents.find(c.winnerId);
        auto loser = _agents.find(c.loserId);
        if (winner == _agents.end() || loser == _agents.end()) continue;
        DeathMatchAgent* winnerAgent = winner->second;
        DeathMatchAgent* loserAgent = loser->second;
        const bool headToHead = c.headToHead > 0;
        OnKill(c.winnerId, c.loserId, headToHead);
        loserAgent->OnLose(headToHead);
        winnerAgent->OnWin();
    }
    queue.clear();
}

void DeathMatchController::OnKill(int winnerId, int loserId, bool headToHead) {
    if (uiController != nullptr) {
        uiController->OnKill(winnerId, loserId, headToHead);
    } else {
        engine::Log::Warning("DeathMatchController: no UI controller for kill pop-ups");
    }
    if ((winnerId == kPlayerAgentId || loserId == kPlayerAgentId) && onUnitKillEvent != nullptr) {
        onUnitKillEvent->Parameter = winnerId == kPlayerAgentId;
        onUnitKillEvent->Invoke();
    }
}

void DeathMatchController::OnLastAlive() {
    if (dmGameStatistics != nullptr) dmGameStatistics->OnLastAlive();
}

void DeathMatchController::OnGameEndByTimer() {
    if (dmGameStatistics != nullptr) dmGameStatistics->OnGameEndByTimer();
}

} // namespace Talvik::PondRush
