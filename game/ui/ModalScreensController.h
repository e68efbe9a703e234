#pragma once
// Owns the full screens of one scene and shows exactly one of them: a request first lets the current
// screen finish its hide, then shows the first screen answering the type, at most one show per frame
// tick. Keeps the history of shown types for back navigation.
#include "engine/scene/Component.h"
#include "game/ui/GameMessagesManager.h"
#include "game/ui/ScreenType.h"

#include <vector>

namespace engine {
class KeyValueStore;
}

namespace Talvik {

class PlayerData;
class SingleScreen;

class ModalScreensController : public engine::Component, public IScreensController {
public:
    PlayerData* playerData = nullptr;
    // Order decides which screen answers a type when two could.
    std::vector<SingleScreen*> screens;
    ScreenType defaultScreen = ScreenType::Lobby;
    GameMessagesManager* messagesManager = nullptr;
    ScreenType debugScreenToActivate = ScreenType::Count;
    // Development option: erase the whole store before loading the profile.
    bool wipePlayer = false;
    engine::KeyValueStore* store = nullptr;

    void ShowScreen(ScreenType type) override;
    void EraseHistory() { _screensHistory.clear(); }
    void OnButtonBackClick() override;
    void DebugShowScreen() { ShowScreen(debugScreenToActivate); }
    ScreenType CurrentScreenType() const override;
    bool CurrentScreenTakesBack() const override;

    const std::vector<ScreenType>& history() const { return _screensHistory; }
    ScreenType pendingScreen() const { return _screenToShow; }
    SingleScreen* currentScreen() const { return _currentScreen; }

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    ScreenType PopHistory();

    std::vector<ScreenType> _screensHistory;
    ScreenType _screenToShow = ScreenType::Count;
    SingleScreen* _currentScreen = nullptr;
};

} // namespace Talvik
