#pragma once
// The match screen: a label over every unit (kept on screen at the frame's border), kill pop-ups, the
// joystick that hides at the end, the time-out pop-up, and the request for the results screen. Showing
// it starts the match.
#include "game/ui/SingleScreen.h"

#include <map>

namespace engine {
class Camera;
class GameObject;
class ObjectTemplate;
class Transform;
}

namespace Talvik {
class GameMessagesManager;
}

namespace Talvik::PondRush {

class DeathMatchAgent;
class DeathMatchAgentUI;
class DeathMatchUIController;
class DMGameController;
class KillPopupUI;

class DeathMatchUI : public SingleScreen {
public:
    engine::GameObject* userInputUI = nullptr;
    // Builds one unit label: a root with a DeathMatchAgentUI.
    const engine::ObjectTemplate* agentUITemplate = nullptr;
    engine::Transform* agentsUIRoot = nullptr;
    DeathMatchUIController* controller = nullptr;
    KillPopupUI* winPopup = nullptr;
    KillPopupUI* losePopup = nullptr;
    KillPopupUI* gameWinPopup = nullptr;
    engine::GameObject* timeOutPopoup = nullptr;
    engine::GameObject* headToHeadPopup = nullptr;
    engine::GameObject* tailKillPopup = nullptr;
    GameMessagesManager* gameMessagesManager = nullptr;
    DMGameController* gameController = nullptr;
    engine::GameObject* debugPanelRoot = nullptr;
    // The camera that projects the units; the world's main camera at Init when unset.
    engine::Camera* mainCamera = nullptr;
    // Runs Init when the screen is first created, for scenes without a screen stack to do it.
    bool initOnCreate = false;

    ScreenType GetScreenType() const override { return ScreenType::Gameplay; }

    // Hides the screen, registers it with the controller and forgets every label.
    void Init() override;
    // Starts the match.
    void Show() override;
    void Hide() override;

    virtual void RegisterAgent(DeathMatchAgent& agent);
    virtual void UnregisterAgent(DeathMatchAgent& agent);
    virtual void OnAgentPowerChange(DeathMatchAgent& agent);
    virtual void OnKill(int winnerId, int loserId, bool headToHead);
    virtual void OnLevelEnd(bool playerWin);
    virtual void OnPlayerWin();
    virtual void OnGameTimerEnd();
    virtual void ShowLevelCompletedUI();

    bool HasLabel(int agentId) const { return _agentUIs.count(agentId) != 0; }
    DeathMatchAgentUI* GetAgentUI(int agentId) const;
    std::size_t labelCount() const { return _agentUIs.size(); }
    engine::Camera* camera() const { return _mainCamera; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void SeparateLabels();

    std::map<int, DeathMatchAgentUI*> _agentUIs;
    engine::Camera* _mainCamera = nullptr;
    bool _missingTemplateLogged = false;
    bool _missingAgentLogged = false;
    bool _unseen = false;
};

} // namespace Talvik::PondRush
