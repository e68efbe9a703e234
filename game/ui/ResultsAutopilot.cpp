#include "game/ui/ResultsAutopilot.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/services/AdsManager.h"
#include "game/ui/DMRewardUI.h"
#include "game/ui/DeathMatchCompletedUI.h"
#include "game/ui/RewardMultiplierMinigame.h"

namespace Talvik {

void ResultsAutopilot::OnFrame() {
    if (results == nullptr || !results->gameObject().activeInHierarchy() || _pressed) return;
    if (_watching) {
        if (adsManager != nullptr && adsManager->rewardedOpen()) return;
        _watching = false;
        // A watched video has claimed the multiplied reward already; a failed or closed one pays the basic.
        if (minigame != nullptr && !minigame->busy()) minigame->OnNextButtonClick();
        return;
    }
    const bool canClaim = !_claimed && reward != nullptr && reward->winShown() && !reward->exiting();
    const bool canPress = results->nextShown() && !results->IgnoresClicks();
    if (!canClaim && !canPress) return;
    _waited += time().deltaTime;
    if (_waited < lookTime) return;
    _waited = 0.0f;
    if (canClaim) {
        _claimed = true;
        Claim();
    } else {
        _pressed = true;
        results->OnNextLevelClick();
    }
}

void ResultsAutopilot::Claim() {
    if (minigame == nullptr || !minigame->isActiveAndEnabled()) {
        reward->OnExitButtonClick();
        return;
    }
    // Asked whether or not a video is there, so a random choice draws once per screen either way.
    const bool multiply = wantsMultiplier && wantsMultiplier();
    if (multiply && adsManager != nullptr && adsManager->IsRewardedAdsAvailable()) {
        minigame->OnMultiplyRewardButtonClick();
        _watching = adsManager->rewardedOpen();
        if (_watching) return;
    }
    minigame->OnNextButtonClick();
}

} // namespace Talvik
