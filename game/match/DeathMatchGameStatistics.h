#pragma once
// Kills, last power, name, label colour and final place of every agent of the running match.
// Places are handed out from the bottom as agents die; survivors get the top places at the end.
#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <string>

namespace Talvik::PondRush {

class DeathMatchAgent;

class DeathMatchGameStatistics {
public:
    struct AgentStatistics {
        int kills = 0;
        int power = 0; // 0 until the agent's first power change
        std::string name;
        glm::vec4 uiColor{1.0f};
        int place = 0; // 0 while alive and unranked
        bool killedByTail = false;
    };

    // Invoked after every death; the results screen clears it when it goes away.
    std::function<void()> OnUnitKill;

    void OnAwake();
    void RegisterAgent(DeathMatchAgent& agent);
    void OnPowerChange(DeathMatchAgent& agent);
    void OnWin(DeathMatchAgent& agent);
    void OnLose(DeathMatchAgent& agent, bool headToHead);
    void OnLastAlive();
    void OnGameEndByTimer();

    const std::map<int, AgentStatistics>& GetBattleStats() const { return _battleStats; }
    int lastPlace() const { return _lastPlace; }

private:
    std::map<int, AgentStatistics> _battleStats;
    int _lastPlace = 0;
};

} // namespace Talvik::PondRush
