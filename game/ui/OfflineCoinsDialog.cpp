#include "game/ui/OfflineCoinsDialog.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UiText.h"
#include "game/core/TimerBehaviour.h"
#include "game/profile/PlayerData.h"
#include "game/profile/PlayerOfflineCoins.h"
#include "game/ui/PlayerDataUI.h"

#include <string>

namespace Talvik {

bool OfflineCoinsDialog::Init() {
    _reward = offlineCoins != nullptr ? offlineCoins->GetOfflineReward() : 0;
    return _reward > 0;
}

void OfflineCoinsDialog::Show() {
    gameObject().SetActive(true);
    if (playerDataUI != nullptr) {
        playerDataUI->ShowCurrencies(false);
        if (playerData != nullptr && !_listening) {
            playerData->AddListener(playerDataUI);
            _listening = true;
        }
    }
    if (coinsValue != nullptr) coinsValue->SetText(std::to_string(_reward));
}

void OfflineCoinsDialog::OnClaimButtonClick() {
    if (hideTimer != nullptr && hideTimer->IsTicking()) return;
    if (playerData == nullptr || offlineCoins == nullptr || _reward <= 0 || offlineCoins->rewardCollected()) {
        // Nothing (left) to pay, collected elsewhere since Init: nothing is paid twice, and the dialog
        // does not stay up with a stale offer.
        gameObject().SetActive(false);
        return;
    }
    {
        // The coins and the restarted offline clock in one commit: a crash between them would let the
        // same hours be paid again. Collected first, so whoever hears of the coins (the lobby's panel)
        // already finds nothing left to claim.
        PlayerData::CommitGroup group(*playerData);
        offlineCoins->OnRewardCollected();
        playerData->AddCoins(_reward, true);
    }
    if (coinSounds) coinSounds();
    _reward = 0;
    if (hideTimer != nullptr) hideTimer->StartTimer(claimRewardTime, [this] { gameObject().SetActive(false); });
    else gameObject().SetActive(false);
}

bool OfflineCoinsDialog::AwaitsClaim() const {
    return gameObject().activeInHierarchy() && (hideTimer == nullptr || !hideTimer->IsTicking());
}

void OfflineCoinsDialog::OnDisable() {
    if (_listening && playerData != nullptr && playerDataUI != nullptr) playerData->RemoveListener(playerDataUI);
    _listening = false;
}

} // namespace Talvik
