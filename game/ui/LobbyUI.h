#pragma once
// The lobby between matches: the coins display, the level strip, the upgrades panel with the offline
// coins claim (a reduced tutorial menu on the first level instead), the bigger-start video button,
// and the store review asked for here when the last win prepared it. The match starts from the
// joystick's first move, or after the bigger-start video.
#include "game/ui/SingleScreen.h"

#include <functional>

namespace engine {
class GameObject;
class UiText;
}

namespace Talvik {

class AdsManager;
class GameMessagesManager;
class LevelsProgressUI;
class OfflineCoinsDialog;
class PlayerDataUI;
class PlayerUprgadesUI;
namespace PondRush {
class DMGameController;
}
namespace Utils {
class RateUsManager;
}

class LobbyUI : public SingleScreen {
public:
    PlayerDataUI* playerDataUI = nullptr;
    Utils::RateUsManager* rateUs = nullptr;
    // Optional: the yes/no question in front of the store's review form; without it the form opens at once.
    engine::GameObject* rateUsDialog = nullptr;
    engine::GameObject* mainMenuParent = nullptr;
    engine::GameObject* tutorialMenuParent = nullptr;
    // Optional: offered over the main menu whenever the lobby comes up with offline coins to claim.
    OfflineCoinsDialog* offlineCoinsDialog = nullptr;
    PondRush::DMGameController* gameController = nullptr;
    engine::GameObject* rewardedVideoButton = nullptr;
    // The bigger-start button's "+N" text.
    engine::UiText* rewardedVideoLabel = nullptr;
    // Off on every show.
    engine::GameObject* boostedLabel = nullptr;
    LevelsProgressUI* levelsProgressUI = nullptr;
    PlayerUprgadesUI* playerUpgradesUI = nullptr;
    // Shows the banner each time the lobby comes up (when the pacing rules allow it).
    AdsManager* adsManager = nullptr;
    GameMessagesManager* gameMessagesManager = nullptr;
    // Runs at the end of every show (an autopilot's choices in the lobby).
    std::function<void()> onShown;

    ScreenType GetScreenType() const override { return ScreenType::Lobby; }
    void Init() override;
    void Show() override;
    void OnRewardedButtonClick();
    // Texts written by the code again, in the current language.
    void RefreshTexts();
};

} // namespace Talvik
