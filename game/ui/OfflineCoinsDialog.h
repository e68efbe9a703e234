#pragma once
// A dialog that pays the offline coins with the coins display in view; it closes itself a moment
// after the claim, and a second press meanwhile is ignored.
#include "engine/scene/Component.h"

#include <functional>

namespace engine {
class UiText;
}

namespace Talvik {

class PlayerData;
class PlayerDataUI;
class PlayerOfflineCoins;
class TimerBehaviour;

class OfflineCoinsDialog : public engine::Component {
public:
    PlayerData* playerData = nullptr;
    PlayerOfflineCoins* offlineCoins = nullptr;
    engine::UiText* coinsValue = nullptr;
    PlayerDataUI* playerDataUI = nullptr;
    float claimRewardTime = 1.0f;
    std::function<void()> coinSounds;
    TimerBehaviour* hideTimer = nullptr;

    // Whether there is something to claim; call before Show.
    bool Init();
    void Show();
    void OnClaimButtonClick();
    // Shown and not yet claimed (the claim's short farewell does not count).
    bool AwaitsClaim() const;

protected:
    void OnDisable() override;

private:
    int _reward = 0;
    bool _listening = false;
};

} // namespace Talvik
