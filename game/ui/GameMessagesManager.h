#pragma once
// The shared entry point for screen requests; forwards to the current scene's screen controller.
#include "game/ui/ScreenType.h"

namespace Talvik {

class IScreensController {
public:
    virtual ~IScreensController() = default;
    virtual void ShowScreen(ScreenType type) = 0;
};

class GameMessagesManager {
public:
    void SetLobbyController(IScreensController* controller) { _screensController = controller; }
    IScreensController* screensController() const { return _screensController; }

    // Requests without a registered controller are dropped.
    void ShowSingleScreenByType(ScreenType type) {
        if (_screensController != nullptr) _screensController->ShowScreen(type);
    }
    void ShowGameplay() { ShowSingleScreenByType(ScreenType::Gameplay); }
    void ShowLevelCompletedUI() { ShowSingleScreenByType(ScreenType::LevelCompleted); }

private:
    IScreensController* _screensController = nullptr;
};

} // namespace Talvik
