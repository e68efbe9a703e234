#pragma once
// The lobby between matches: the coins display at the top, and the store review asked for here when
// the last win prepared it. The match starts from the joystick (or the lobby's rewarded start).
#include "game/ui/SingleScreen.h"

namespace Talvik {

class AdsManager;
class PlayerDataUI;
namespace Utils {
class RateUsManager;
}

class LobbyUI : public SingleScreen {
public:
    PlayerDataUI* playerDataUI = nullptr;
    Utils::RateUsManager* rateUs = nullptr;
    // Shows the banner each time the lobby comes up (when the pacing rules allow it).
    AdsManager* adsManager = nullptr;

    ScreenType GetScreenType() const override { return ScreenType::Lobby; }
    void Show() override;
};

} // namespace Talvik
