#include "game/services/RewardedVideoButton.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/TimerBehaviour.h"
#include "game/services/AdsManager.h"

namespace Talvik {

void RewardedVideoButton::OnEnable() { UpdateState(); }

void RewardedVideoButton::OnDisable() {
    // A check left running would call back into a button nobody sees.
    if (timerBehaviour != nullptr) timerBehaviour->StopTimer();
}

void RewardedVideoButton::UpdateState() {
    const bool ready = adsManager != nullptr && adsManager->IsRewardedAdsAvailable();
    if (adsManager == nullptr) engine::Log::Error("RewardedVideoButton: no ads manager on " + gameObject().name());
    if (normalButton != nullptr) normalButton->SetActive(ready);
    if (disabledButton != nullptr) disabledButton->SetActive(!ready);
    if (ready || adsManager == nullptr) return;
    if (timerBehaviour == nullptr) {
        engine::Log::Error("RewardedVideoButton: no timer on " + gameObject().name() + ", the button is not checked again");
        return;
    }
    timerBehaviour->StartTimer(updateStatePeriod, [this] { UpdateState(); });
}

} // namespace Talvik
