/*
 * Keeps one record per agent id plus a counter holding the lowest place still free. Registration
 * raises the counter, and an agent's first death takes its value and lowers it, so agents belong
 * in the table before the first death. The match then ends through the last-survivor path or the
 * timer path, which ranks whoever still has place 0 and sets the counter to 0.
 */
#include "game/match/DeathMatchGameStatistics.h"

#include "game/match/DeathMatchAgent.h"

#include <algorithm>
#include <vector>

namespace Talvik::PondRush {

void DeathMatchGameStatistics::OnAwake() {
    _battleStats.clear();
    _lastPlace = 0;
}

void DeathMatchGameStatistics::RegisterAgent(DeathMatchAgent& agent) {
    AgentStatistics record;
    record.name = agent.GetAgentName();
    record.uiColor = agent.GetAgentUIColor();
    // A repeated registration replaces the record without counting the agent twice.
    const bool known = _battleStats.count(agent.GetAgentId()) != 0;
    _battleStats[agent.GetAgentId()] = record;
    if (!known) ++_lastPlace;
}

void DeathMatchGameStatistics::OnPowerChange(DeathMatchAgent& agent) {
    auto it = _battleStats.find(agent.GetAgentId());
    if (it != _battleStats.end()) it->second.power = agent.GetPower();
}

void DeathMatchGameStatistics::OnWin(DeathMatchAgent& agent) {
    auto it = _battleStats.find(agent.GetAgentId());
    if (it != _battleStats.end()) ++it->second.kills;
}

void DeathMatchGameStatistics::OnLose(DeathMatchAgent& agent, bool headToHead) {
    auto it = _battleStats.find(agent.GetAgentId());
    // An unknown or already ranked agent must not take a place from the others.
    if (it != _battleStats.end() && it->second.place == 0) {
        // With four agents registered, the first to die gets place 4 and the next 3. A
        // registration in between would raise the counter and give one place twice.
        it->second.place = _lastPlace;
        it->second.killedByTail = !headToHead;
        --_lastPlace;
    }
    if (OnUnitKill) OnUnitKill();
}

void DeathMatchGameStatistics::OnLastAlive() {
    AgentStatistics* survivor = nullptr;
    int unranked = 0;
    for (auto& [id, record] : _battleStats)
        if (record.place == 0) {
            ++unranked;
            survivor = &record;
        }
    // With nobody or several agents unranked there is no single winner, so the records stay
    // untouched.
    if (unranked != 1) return;
    survivor->place = 1;
    _lastPlace = 0;
}

void DeathMatchGameStatistics::OnGameEndByTimer() {
    std::vector<AgentStatistics*> alive;
    for (auto& [id, record] : _battleStats)
        if (record.place == 0) alive.push_back(&record);
    // Stable, so survivors of equal power keep ascending id order.
    std::stable_sort(alive.begin(), alive.end(),
                     [](const AgentStatistics* a, const AgentStatistics* b) { return a->power > b->power; });
    // Survivors with powers 5, 9 and 5, in id order, get places 2, 1 and 3.
    for (std::size_t i = 0; i < alive.size(); ++i) alive[i]->place = static_cast<int>(i) + 1;
    _lastPlace = 0;
}

} // namespace Talvik::PondRush
