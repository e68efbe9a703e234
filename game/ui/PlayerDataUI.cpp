/*
 * Keeps the coins counter in step with a profile and writes the level line on request.
 * ShowCurrencies sets the coins and subscribes to the profile; from then on OnPlayerDataChanged
 * counts to a new coin value with a bounce, or bounces the experience display. _listened holds the
 * profile subscribed to, so that OnDestroy can leave the right one.
 */
#include "game/ui/PlayerDataUI.h"

#include "engine/core/Format.h"
#include "engine/ui/UiText.h"
#include "engine/scene/GameObject.h"
#include "game/profile/PlayerData.h"
#include "game/services/LocalizationManager.h"
#include "game/ui/SmoothValueLabel.h"

namespace Talvik {

void PlayerDataUI::Show(bool value) { gameObject().SetActive(value); }

// The flag has no effect here; the value is set without animation.
void PlayerDataUI::ShowCurrencies(bool) {
    if (playerData != nullptr) ShowCurrencies(*playerData, false);
    if (coinsObject != nullptr) coinsObject->SetActive(true);
}

void PlayerDataUI::ShowCurrencies(PlayerData& data, bool animate) {
    if (coinsLabel != nullptr) coinsLabel->SetValue(static_cast<float>(data.Coins()), animate);
    // Leaves the former profile first, so that the counter does not follow two profiles at once.
    if (_listened != nullptr && _listened != &data) _listened->RemoveListener(this);
    data.AddListener(this);
    _listened = &data;
}

void PlayerDataUI::ShowCurrentLevel() {
    if (levelLabel != nullptr && playerData != nullptr) {
        const std::string word = localization != nullptr ? localization->GetText("level") : std::string("level");
        levelLabel->text = engine::Format("{0} {1}", {word, playerData->CurrentLevel()});
    }
    if (levelObject != nullptr) levelObject->SetActive(true);
}

void PlayerDataUI::BounceCoins() {
    // Counted even if no animator is ready, so bounces() tells the requests, not the animations
    // played.
    ++_bounces;
    if (coinsAnimator != nullptr && coinsAnimator->IsReady()) coinsAnimator->SetTrigger("Bounce");
}

void PlayerDataUI::BounceExp() {
    if (expAnimator != nullptr && expAnimator->IsReady()) expAnimator->SetTrigger("Bounce");
}

void PlayerDataUI::OnPlayerDataChanged(PlayerData& data, PlayerDataType dataType) {
    if (dataType == PlayerDataType::Exp) {
        BounceExp();
    } else if (dataType == PlayerDataType::Cash) {
        ShowCurrencies(data, true);
        BounceCoins();
    }
}

void PlayerDataUI::OnDestroy() {
    // The profile outlives the scene.
    if (_listened != nullptr) _listened->RemoveListener(this);
}

} // namespace Talvik
