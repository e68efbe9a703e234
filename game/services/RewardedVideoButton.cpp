/*
 * Polls the ads manager by way of the timer: a check that finds no ad schedules the next, and the
 * first that finds one ends the chain. After that the look stays as it is until OnEnable checks
 * again.
 */
#include "game/services/RewardedVideoButton.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RequiredRefs.h"
#include "game/core/TimerBehaviour.h"
#include "game/services/AdsManager.h"

namespace Talvik {

void RewardedVideoButton::OnCreate() {
    engine::CheckRequired(*this, "RewardedVideoButton",
                          {{"adsManager", adsManager},
                           {"normalButton", normalButton},
                           {"disabledButton", disabledButton},
                           {"timerBehaviour", timerBehaviour}});
}

void RewardedVideoButton::OnEnable() { UpdateState(); }

void RewardedVideoButton::OnDisable() {
    // A check left running would call back into a button nobody sees.
    timerBehaviour->StopTimer();
}

void RewardedVideoButton::UpdateState() {
    if (!wired()) return;
    const bool ready = adsManager->IsRewardedAdsAvailable();
    normalButton->SetActive(ready);
    disabledButton->SetActive(!ready);
    if (ready) return;
    // The callback captures this, so it depends on OnDisable stopping the timer before the button
    // is gone.
    timerBehaviour->StartTimer(updateStatePeriod, [this] { UpdateState(); });
}

} // namespace Talvik
