/*
 * Keeps agents by id and passes their events on to the match screen, if one is set. The map is
 * updated before the screen is told, and it holds plain pointers, so an agent must be unregistered
 * before it is destroyed.
 */
#include "game/ui/DeathMatchUIController.h"

#include "game/match/DeathMatchAgent.h"
#include "game/ui/DeathMatchUI.h"

namespace Talvik::PondRush {

void DeathMatchUIController::RegisterAgent(DeathMatchAgent& agent) {
    _agents[agent.GetAgentId()] = &agent;
    if (_deathMatchUI != nullptr) _deathMatchUI->RegisterAgent(agent);
}

void DeathMatchUIController::UnregisterAgent(DeathMatchAgent& agent) {
    auto it = _agents.find(agent.GetAgentId());
    // An id not in the map is dropped here, so a second unregistration never reaches the screen.
    if (it == _agents.end()) return;
    _agents.erase(it);
    if (_deathMatchUI != nullptr) _deathMatchUI->UnregisterAgent(agent);
}

void DeathMatchUIController::OnAgentPowerChange(DeathMatchAgent& agent) {
    if (_deathMatchUI != nullptr) _deathMatchUI->OnAgentPowerChange(agent);
}

void DeathMatchUIController::OnKill(int winnerId, int loserId, bool headToHead) {
    if (_deathMatchUI != nullptr) _deathMatchUI->OnKill(winnerId, loserId, headToHead);
}

} // namespace Talvik::PondRush
