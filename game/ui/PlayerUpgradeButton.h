#pragma once
// One player upgrade in the lobby: its title and what it gives at the current level, and either the
// price of the next level (greyed while the coins do not reach it), a video offer instead, or the
// mark of the last level.
#include "engine/scene/Component.h"
#include "game/profile/PlayerLevelups.h"

#include <functional>

namespace engine {
class GameObject;
class UiText;
}

namespace Talvik {

class ButtonNotificationMark;
class ITriggerAnimator;
class LocalizationManager;
class PlayerData;
class SpriteButton;

class PlayerUpgradeButton : public engine::Component {
public:
    using Callback = std::function<void(PlayerParameterType)>;

    PlayerParameterType upgradeType = PlayerParameterType::SpeedPowerupDuration;
    // The upgrade's name and, on a line of its own so a long name never pushes it off the card, its level.
    engine::UiText* titleLabel = nullptr;
    engine::UiText* levelLabel = nullptr;
    engine::UiText* descriptionLabel = nullptr;
    // The price button: normal while the coins reach the price, disabled otherwise.
    SpriteButton* spriteButton = nullptr;
    engine::UiText* priceLabel = nullptr;
    // Optional: bounces on a successful upgrade.
    ITriggerAnimator* buttonAnimator = nullptr;
    // Optional: lit while the upgrade can be bought.
    ButtonNotificationMark* notificationMark = nullptr;
    engine::GameObject* maxLevelMark = nullptr;
    engine::GameObject* priceButton = nullptr;
    engine::GameObject* adsButton = nullptr;
    PlayerData* playerData = nullptr;
    LocalizationManager* localization = nullptr;

    void Init(Callback clickCallback, Callback adsClickCallback, bool canShowAds);
    void OnButtonClick();
    void OnAdsButtonClick();
    void OnUpgradeSuccess();
    void ShowAdsButton(bool value);
    PlayerParameterType GetPlayerParameterType() const { return upgradeType; }

private:
    Callback _clickCallback;
    Callback _adsClickCallback;
};

} // namespace Talvik
