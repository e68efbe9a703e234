#pragma once
// The lobby's claim of the coins earned while the game was closed; shown only while there are some.
#include "engine/scene/Component.h"

#include <functional>
#include <vector>

namespace engine {
class UiText;
}

namespace Talvik {

class LocalizationManager;
class PlayerData;
class PlayerOfflineCoins;

class OfflineCoinsButton : public engine::Component {
public:
    PlayerData* playerData = nullptr;
    PlayerOfflineCoins* offlineCoins = nullptr;
    std::vector<engine::UiText*> coinsValues;
    LocalizationManager* localization = nullptr;
    // The coin sounds of the claim.
    std::function<void()> coinSounds;

    // Whether there is something to claim.
    bool Init();
    void Show();
    void Hide();
    void OnButtonClick();
    int reward() const { return _reward; }

private:
    int _reward = 0;
};

} // namespace Talvik
