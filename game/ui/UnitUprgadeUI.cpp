/*
 * Sells unit levels for coins and keeps the level line, button and mark in step with the profile.
 * Show draws the state and then subscribes both this screen and playerDataUI; OnDisable removes
 * the two. A purchase changes only the profile: the redraw comes back through OnPlayerDataChanged,
 * which calls UpdateLevel.
 */
#include "game/ui/UnitUprgadeUI.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UiText.h"
#include "game/profile/PlayerData.h"
#include "game/profile/UnitLevelups.h"
#include "game/services/Vibrator.h"
#include "game/skins/PlayerSkinController.h"
#include "game/ui/ButtonNotificationMark.h"
#include "game/ui/PlayerDataUI.h"
#include "game/ui/PricedButton.h"
#include "game/ui/RandomObjectsAnimator.h"
#include "game/ui/SpriteButton.h"

namespace Talvik {

void UnitUprgadeUI::Init() {
    SingleScreen::Init();
    UpdateLevel();
}

void UnitUprgadeUI::Show() {
    if (upgradeEffect != nullptr) upgradeEffect->SetActive(false);
    if (playerSkinController != nullptr) playerSkinController->ApplyCurrentSkin();
    SingleScreen::Show();
    UpdateLevel();
    // One flag covers both listeners, so a repeated Show adds neither twice.
    if (playerData != nullptr && !_listening) {
        playerData->AddListener(this);
        if (playerDataUI != nullptr) playerData->AddListener(playerDataUI);
        _listening = true;
    }
    if (playerDataUI != nullptr) playerDataUI->ShowCurrencies(false);
}

void UnitUprgadeUI::UpdateLevel() {
    if (playerData == nullptr || levelups == nullptr) return;
    const int level = playerData->UnitLevel();
    const int maxLevel = levelups->GetUnitMaxLevel();
    // At or above the last level the button is hidden and no price is asked for.
    const bool atMax = level >= maxLevel;
    if (unitSpeedLabel != nullptr)
        unitSpeedLabel->SetText(Text("skill_speed_lvl") + (atMax ? Text("lvl_max") : std::to_string(level)));
    engine::GameObject* button = upgradeButton != nullptr ? &upgradeButton->gameObject() : nullptr;
    if (atMax) {
        if (button != nullptr) button->SetActive(false);
        if (notificationButton != nullptr) notificationButton->ShowNotification(false);
        return;
    }
    // Only a hidden button is brought in with Appear; otherwise each coin change would replay the
    // animation.
    if (button != nullptr && !button->activeSelf()) {
        button->SetActive(true);
        if (upgradeButtonAnimator != nullptr) upgradeButtonAnimator->Appear();
    }
    // The button's state and the mark share this one answer, so they cannot disagree.
    const bool affordable = playerData->UpgradeAvailable();
    if (upgradeSpriteButton != nullptr) upgradeSpriteButton->Enable(affordable);
    if (upgradeButton != nullptr) upgradeButton->InitWithPrice(levelups->GetUnitUpgradePrice(level), "");
    if (notificationButton != nullptr) notificationButton->ShowNotification(affordable);
}

void UnitUprgadeUI::OnUpgradeButtonClick() {
    if (playerData == nullptr || levelups == nullptr || IgnoresClicks()) return;
    // Level, price and coins are read afresh at the click, not taken from what was last drawn.
    // Having exactly the price is enough: 50 coins buy at 50.
    const int level = playerData->UnitLevel();
    // The highest level has no price (0): never bought past it.
    if (level >= levelups->GetUnitMaxLevel()) return;
    const int price = levelups->GetUnitUpgradePrice(level);
    if (playerData->Coins() < price) return;
    {
        // The coins and the new level in one commit: never paid without the level.
        PlayerData::CommitGroup group(*playerData);
        // The group lives until the closing brace, so both changes are in before the vibration and
        // the effect.
        playerData->SpendCoins(price);
        playerData->UnitLevelUp();
    }
    Vibrator::Vibrate(Vibrator::VibrationType::UnitUpgrade);
    if (upgradeEffect != nullptr) {
        upgradeEffect->SetActive(false);
        upgradeEffect->SetActive(true);
    }
}

void UnitUprgadeUI::OnPlayerDataChanged(PlayerData&, PlayerDataType dataType) {
    // Coins change what is affordable as much as a new level does.
    if (dataType == PlayerDataType::UnitLevel || dataType == PlayerDataType::Cash) UpdateLevel();
}

void UnitUprgadeUI::OnDisable() {
    if (_listening && playerData != nullptr) {
        playerData->RemoveListener(this);
        if (playerDataUI != nullptr) playerData->RemoveListener(playerDataUI);
    }
    _listening = false;
}

} // namespace Talvik
