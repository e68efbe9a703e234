#pragma once
// The match screen, as far as the match needs it: unit labels by id, kill pop-ups, the joystick that
// hides at the end, the time-out pop-up, and the request for the results screen. Showing it starts
// the match.
#include "engine/scene/Component.h"

#include <set>

namespace engine {
class GameObject;
}

namespace Talvik {
class GameMessagesManager;
}

namespace Talvik::PondRush {

class DeathMatchAgent;
class DeathMatchUIController;
class DMGameController;

class DeathMatchUI : public engine::Component {
public:
    engine::GameObject* userInputUI = nullptr;
    engine::GameObject* timeOutPopoup = nullptr;
    DeathMatchUIController* controller = nullptr;
    GameMessagesManager* gameMessagesManager = nullptr;
    DMGameController* gameController = nullptr;

    // Registers with the controller as its screen.
    virtual void Init();
    // Starts the match.
    virtual void Show();

    virtual void RegisterAgent(DeathMatchAgent& agent);
    virtual void UnregisterAgent(DeathMatchAgent& agent);
    virtual void OnAgentPowerChange(DeathMatchAgent& agent);
    virtual void OnKill(int winnerId, int loserId, bool headToHead);
    virtual void OnLevelEnd(bool playerWin);
    virtual void OnPlayerWin();
    virtual void OnGameTimerEnd();
    virtual void ShowLevelCompletedUI();

    bool HasLabel(int agentId) const { return _agentUIs.count(agentId) != 0; }

private:
    std::set<int> _agentUIs;
};

} // namespace Talvik::PondRush
