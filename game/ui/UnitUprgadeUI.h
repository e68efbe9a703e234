#pragma once
// The unit upgrade screen: the player's duck in a 3D view, its speed level, and the button that buys
// the next unit level with coins (hidden at the highest level, marked while affordable).
#include "game/profile/IPlayerDataListener.h"
#include "game/ui/SingleScreen.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
class UiText;
}

namespace Talvik {

class ButtonNotificationMark;
class PlayerDataUI;
class PricedButton;
class RandomObjectsAnimator;
class SpriteButton;
class UnitLevelups;
namespace PondRush {
class PlayerSkinController;
}

class UnitUprgadeUI : public SingleScreen, public IPlayerDataListener {
public:
    PlayerDataUI* playerDataUI = nullptr;
    const UnitLevelups* levelups = nullptr;
    engine::UiText* unitSpeedLabel = nullptr;
    // The price on the upgrade button; its scene object carries `upgradeSpriteButton` too.
    PricedButton* upgradeButton = nullptr;
    SpriteButton* upgradeSpriteButton = nullptr;
    PondRush::PlayerSkinController* playerSkinController = nullptr;
    ButtonNotificationMark* notificationButton = nullptr;
    RandomObjectsAnimator* upgradeButtonAnimator = nullptr;
    // Switched off and on again on an upgrade, restarting its effect.
    engine::GameObject* upgradeEffect = nullptr;
    // Table texts ("skill_speed_lvl", "lvl_max"); without it the keys show.
    std::function<std::string(const std::string&)> localize;

    UnitUprgadeUI() { backNavigation = true; }
    ScreenType GetScreenType() const override { return ScreenType::UnitUpgrade; }
    void Init() override;
    void Show() override;
    void OnUpgradeButtonClick();
    // The level line and the button, from the profile (also after a language change).
    void UpdateLevel();

    void OnPlayerDataChanged(PlayerData& data, PlayerDataType dataType) override;

protected:
    void OnDisable() override;

private:
    std::string Text(const std::string& key) const { return localize ? localize(key) : key; }

    bool _listening = false;
};

} // namespace Talvik
