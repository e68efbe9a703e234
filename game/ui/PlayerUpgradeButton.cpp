/*
 * Fills one upgrade card from the profile and passes its presses on. Init does all the drawing and
 * may be called again for a refresh: it stores the callbacks, writes the texts, and ends with the
 * last-level mark, the video button or the price button. A press hands over just the upgrade type,
 * and the callback decides whether anything is bought.
 */
#include "game/ui/PlayerUpgradeButton.h"

#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiText.h"
#include "game/profile/PlayerData.h"
#include "game/services/LocalizationManager.h"
#include "game/ui/ButtonNotificationMark.h"
#include "game/ui/ITriggerAnimator.h"
#include "game/ui/SpriteButton.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace Talvik {
namespace {

void SetActive(engine::GameObject* o, bool value) {
    if (o != nullptr) o->SetActive(value);
}

// Seconds and counts as a player reads them: "5", "5.5" (one decimal at most, no float noise).
std::string ShortNumber(float x) {
    // Rounding to whole tenths first keeps the digits exact: 5.46 becomes 55 and prints "5.5",
    // while 5.0 becomes 50 and prints "5".
    const long tenths = std::lround(static_cast<double>(x) * 10.0);
    std::string s = std::to_string(tenths / 10);
    // Appended piece by piece: GCC 12 at -O3 reports a false overlap (-Wrestrict) for "." + std::string.
    if (tenths % 10 != 0) s.append(".").append(std::to_string(std::labs(tenths % 10)));
    return s;
}

} // namespace

void PlayerUpgradeButton::Init(Callback clickCallback, Callback adsClickCallback, bool canShowAds) {
    _clickCallback = std::move(clickCallback);
    _adsClickCallback = std::move(adsClickCallback);
    // The callbacks are already stored, so without a profile the presses still go through and only
    // the drawing is skipped.
    if (playerData == nullptr) return;
    const PlayerLevelups::LevelBalance& b = playerData->GetPlayerLevel(upgradeType);
    // The enum's number is part of the text keys, for example upgrade_title_2 and upgrade_descr_2,
    // so reordering PlayerParameterType would attach the wrong texts.
    const int type = static_cast<int>(upgradeType);
    auto text = [this](const std::string& key) { return localization != nullptr ? localization->GetText(key) : key; };
    if (titleLabel != nullptr) titleLabel->SetText(text("upgrade_title_" + std::to_string(type)));
    if (levelLabel != nullptr) levelLabel->SetText(engine::Format(text("upgrade_level"), {b.levelIndex}));
    if (descriptionLabel != nullptr) {
        float x = static_cast<float>(b.levelPower);
        // levelPower is stored in a different scale per type: a duration of 5500 reads "5.5", a
        // StartPower of 2 reads "3", and OfflineCoins is shown as stored.
        switch (upgradeType) {
        case PlayerParameterType::SpeedPowerupDuration:
        case PlayerParameterType::MagnetDuration: x = static_cast<float>(b.levelPower) * 0.001f; break;
        case PlayerParameterType::StartPower: x = static_cast<float>(b.levelPower + 1); break;
        case PlayerParameterType::OfflineCoins: break;
        }
        descriptionLabel->SetText(engine::Format(text("upgrade_descr_" + std::to_string(type)), {ShortNumber(x)}));
    }
    const bool available = playerData->IsUpgradeAvailable(upgradeType);
    if (spriteButton != nullptr) spriteButton->Enable(available);
    if (notificationMark != nullptr) notificationMark->ShowNotification(available);
    const bool last = b.IsMaxLevel();
    SetActive(maxLevelMark, last);
    // There is no next price to show, so both buttons go off and the price and video steps are
    // skipped.
    if (last) {
        SetActive(priceButton, false);
        SetActive(adsButton, false);
        return;
    }
    if (priceLabel != nullptr) priceLabel->SetText(std::to_string(b.nextLevelPrice));
    // The video is offered only in place of an upgrade that cannot be bought now; otherwise the
    // price button stays.
    ShowAdsButton(canShowAds && !available);
}

void PlayerUpgradeButton::ShowAdsButton(bool value) {
    SetActive(adsButton, value);
    SetActive(priceButton, !value);
}

void PlayerUpgradeButton::OnButtonClick() {
    if (_clickCallback) _clickCallback(upgradeType);
}

void PlayerUpgradeButton::OnAdsButtonClick() {
    if (_adsClickCallback) _adsClickCallback(upgradeType);
}

void PlayerUpgradeButton::OnUpgradeSuccess() {
    if (buttonAnimator != nullptr) buttonAnimator->SetTrigger("Bounce_Fast");
}

} // namespace Talvik
