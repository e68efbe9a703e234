/*
 * Runs the panel's purchases and keeps its cards current. Show refreshes the cards and subscribes
 * to the profile, and UpdateButtons hands each card callbacks that lead back here. A coin payment
 * or a finished video both end in PerformUpgrade, which raises the level and gives the feedback.
 * The cards are then redrawn through OnPlayerDataChanged, so a purchase relies on the subscription
 * that lasts from Show to OnDisable.
 */
#include "game/ui/PlayerUprgadesUI.h"

#include "engine/scene/GameObject.h"
#include "game/profile/PlayerData.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/Vibrator.h"
#include "game/ui/OfflineCoinsButton.h"
#include "game/ui/PlayerUpgradeButton.h"
#include "game/ui/RandomObjectsAnimator.h"

namespace Talvik {

void PlayerUprgadesUI::Show() {
    if (upgradeEffect != nullptr) upgradeEffect->SetActive(false);
    UpdateButtons();
    // A repeated Show without a disable in between must not subscribe twice.
    if (playerData != nullptr && !_listening) {
        playerData->AddListener(this);
        _listening = true;
    }
    const bool claim = offlineCoinsButton != nullptr && offlineCoinsButton->Init();
    RandomObjectsAnimator* animator = claim ? offlineCoinsAnimator : noCoinsAnimator;
    if (animator != nullptr) animator->Appear();
}

void PlayerUprgadesUI::UpdateButtons() {
    for (std::size_t i = 0; i < upgradeButtons.size(); ++i) {
        if (upgradeButtons[i] == nullptr) continue;
        // allowAds may be shorter than the button list; a card without an entry gets no video
        // offer.
        const bool ads = i < allowAds.size() && allowAds[i];
        upgradeButtons[i]->Init([this](PlayerParameterType t) { OnUpgradeButtonClick(t); },
                                [this](PlayerParameterType t) { OnAdsButtonClick(t); }, ads);
    }
    // Init reads the reward anew and must come before Show, which prints it.
    const bool claim = offlineCoinsButton != nullptr && offlineCoinsButton->Init();
    if (claim) offlineCoinsButton->Show();
    else if (offlineCoinsButton != nullptr) offlineCoinsButton->Hide();
    if (offlineCoinsUpgradeButton != nullptr) offlineCoinsUpgradeButton->SetActive(!claim);
}

void PlayerUprgadesUI::OnUpgradeButtonClick(PlayerParameterType parameterType) {
    // Asked again at the press, so a card drawn earlier cannot start a purchase that is no longer
    // possible.
    if (playerData == nullptr || !playerData->IsUpgradeAvailable(parameterType)) return;
    // Taken before the level-up, after which nextLevelPrice would belong to the following level;
    // both the payment and the analytics need the price of this one.
    const int price = playerData->GetPlayerLevel(parameterType).nextLevelPrice;
    {
        // The coins, the spending counter and the new level in one commit: a crash between them would
        // keep the coins taken and lose the level bought with them.
        PlayerData::CommitGroup group(*playerData);
        playerData->SpendCoins(price);
        _coinsSpent += price;
        PerformUpgrade(parameterType);
    }
    Utils::AnalyticsManager::OnUpgrade(parameterType, playerData->GetPlayerLevel(parameterType).levelIndex, price,
                                       playerData->SoftSpentCount());
}

void PlayerUprgadesUI::OnAdsButtonClick(PlayerParameterType parameterType) {
    _parameterForAds = parameterType;
    if (adsManager == nullptr || !adsManager->IsRewardedAdsAvailable()) return;
    adsManager->RewardedAdsDidFinish = [this](bool success) {
        if (adsManager != nullptr) adsManager->RewardedAdsDidFinish = nullptr;
        if (!success || playerData == nullptr) return;
        std::size_t index = 0;
        // The offer is used up before PerformUpgrade, because the redraw that follows the level-up
        // reads allowAds.
        if (ButtonOf(_parameterForAds, &index) != nullptr && index < allowAds.size()) allowAds[index] = false;
        // The last level may have been reached while the video ran. No level-up follows then to
        // trigger a redraw, so the used offer is removed from the card by hand.
        if (playerData->GetPlayerLevel(_parameterForAds).IsMaxLevel()) {
            UpdateButtons();
            return;
        }
        PerformUpgrade(_parameterForAds);
        Utils::AnalyticsManager::OnUpgrdadeForRV(_parameterForAds, playerData->GetPlayerLevel(_parameterForAds).levelIndex);
    };
    adsManager->ShowRewarded();
}

// Shared end of both ways to buy. It uses playerData unchecked, so callers must have tested it.
void PlayerUprgadesUI::PerformUpgrade(PlayerParameterType type) {
    playerData->Levelup(type);
    Vibrator::Vibrate(Vibrator::VibrationType::UnitUpgrade);
    if (upgradeEffect != nullptr) {
        upgradeEffect->SetActive(false);
        if (upgradeSound) upgradeSound();
        upgradeEffect->SetActive(true);
    }
    if (PlayerUpgradeButton* button = ButtonOf(type)) button->OnUpgradeSuccess();
}

// Finds the first card of the type; index is written only on a match and otherwise keeps the
// caller's value.
PlayerUpgradeButton* PlayerUprgadesUI::ButtonOf(PlayerParameterType type, std::size_t* index) const {
    for (std::size_t i = 0; i < upgradeButtons.size(); ++i)
        if (upgradeButtons[i] != nullptr && upgradeButtons[i]->GetPlayerParameterType() == type) {
            if (index != nullptr) *index = i;
            return upgradeButtons[i];
        }
    return nullptr;
}

// Coins count as well as levels, since a new balance can change which cards can be bought.
void PlayerUprgadesUI::OnPlayerDataChanged(PlayerData&, PlayerDataType dataType) {
    if (dataType == PlayerDataType::Cash || dataType == PlayerDataType::PlayerLevelup) UpdateButtons();
}

void PlayerUprgadesUI::OnDisable() {
    if (_listening && playerData != nullptr) playerData->RemoveListener(this);
    _listening = false;
}

} // namespace Talvik
