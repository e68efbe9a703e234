#pragma once
// Mirrors the agent registry for the match screen and forwards registrations, power changes and kills.
#include <map>

namespace Talvik::PondRush {

class DeathMatchAgent;
class DeathMatchUI;

class DeathMatchUIController {
public:
    void OnAwake() { _agents.clear(); }
    void SetUI(DeathMatchUI* ui) { _deathMatchUI = ui; }
    DeathMatchUI* ui() const { return _deathMatchUI; }

    void RegisterAgent(DeathMatchAgent& agent);
    void UnregisterAgent(DeathMatchAgent& agent);
    void OnAgentPowerChange(DeathMatchAgent& agent);
    void OnKill(int winnerId, int loserId, bool headToHead);

    const std::map<int, DeathMatchAgent*>& GetAgents() const { return _agents; }

private:
    DeathMatchUI* _deathMatchUI = nullptr;
    std::map<int, DeathMatchAgent*> _agents;
};

} // namespace Talvik::PondRush
