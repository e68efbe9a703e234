#include "game/ui/OfflineCoinsButton.h"

#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiText.h"
#include "game/profile/PlayerData.h"
#include "game/profile/PlayerOfflineCoins.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/LocalizationManager.h"
#include "game/services/Vibrator.h"

namespace Talvik {

bool OfflineCoinsButton::Init() {
    _reward = offlineCoins != nullptr ? offlineCoins->GetOfflineReward() : 0;
    return _reward > 0;
}

void OfflineCoinsButton::Show() {
    gameObject().SetActive(true);
    const std::string format =
        localization != nullptr ? localization->GetText("claim_offline_coins") : std::string("{0}");
    for (engine::UiText* label : coinsValues)
        if (label != nullptr) label->SetText(engine::Format(format, {_reward}));
}

void OfflineCoinsButton::Hide() { gameObject().SetActive(false); }

void OfflineCoinsButton::OnButtonClick() {
    if (offlineCoins == nullptr || playerData == nullptr) return;
    // The reward shown may be stale (collected elsewhere this run): ask again before paying.
    const int reward = offlineCoins->GetOfflineReward();
    if (reward <= 0) return;
    _reward = reward;
    Utils::AnalyticsManager::SoftGained("offline_reward", _reward, playerData->SoftGainedCount());
    {
        // The coins and the restarted offline clock in one commit: never collected without being paid.
        PlayerData::CommitGroup group(*playerData);
        offlineCoins->OnRewardCollected();
        playerData->AddCoins(_reward, true);
    }
    if (coinSounds) coinSounds();
    Vibrator::Vibrate(Vibrator::VibrationType::UnitUpgrade);
}

} // namespace Talvik
