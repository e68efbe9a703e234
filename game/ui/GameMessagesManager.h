#pragma once
// The shared entry point for screen requests: code and authored buttons go through it, never to the
// screen controller itself. It outlives scenes and is re-pointed at each new scene's controller.
#include "game/ui/ScreenType.h"

namespace Talvik {

class IScreensController {
public:
    virtual ~IScreensController() = default;
    virtual void ShowScreen(ScreenType type) = 0;
    virtual void OnButtonBackClick() {}
    // The screen shown last (Count when none).
    virtual ScreenType CurrentScreenType() const { return ScreenType::Count; }
    // Whether the screen shown now steps back on Esc or a controller's back button.
    virtual bool CurrentScreenTakesBack() const { return false; }
};

class GameMessagesManager {
public:
    void SetLobbyController(IScreensController* controller) { _screensController = controller; }
    IScreensController* screensController() const { return _screensController; }

    // Requests without a registered controller are dropped.
    void ShowSingleScreenByType(ScreenType type) {
        if (_screensController != nullptr) _screensController->ShowScreen(type);
    }
    void OnSingleScreenBackButtonClick() {
        if (_screensController != nullptr) _screensController->OnButtonBackClick();
    }
    // Esc or a controller's back button: steps back only where the shown screen allows it, so a press
    // during the match never leaves it. Returns whether the press was taken.
    bool OnBackInput() {
        if (_screensController == nullptr || !_screensController->CurrentScreenTakesBack()) return false;
        _screensController->OnButtonBackClick();
        return true;
    }

    void ShowShop() { ShowSingleScreenByType(ScreenType::Shop); }
    void ShowSettings() { ShowSingleScreenByType(ScreenType::Settings); }
    void ShowGameLogo() { ShowSingleScreenByType(ScreenType::GameLogo); }
    void ShowUnitUpgradeUI() { ShowSingleScreenByType(ScreenType::UnitUpgrade); }
    void ShowPlayerUpgradesUI() { ShowSingleScreenByType(ScreenType::PlayerUpgrades); }
    void ShowUnitSkinsUI() { ShowSingleScreenByType(ScreenType::UnitSkins); }
    void ShowLevelCompletedUI() { ShowSingleScreenByType(ScreenType::LevelCompleted); }
    void ShowNewSkinUI() { ShowSingleScreenByType(ScreenType::NewSkin); }
    void ShowGameplay() { ShowSingleScreenByType(ScreenType::Gameplay); }

private:
    IScreensController* _screensController = nullptr;
};

} // namespace Talvik
