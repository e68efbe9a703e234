#include "game/ui/ResultsAutopilot.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/ui/DMRewardUI.h"
#include "game/ui/DeathMatchCompletedUI.h"
#include "game/ui/RewardMultiplierMinigame.h"

namespace Talvik {

void ResultsAutopilot::OnFrame() {
    if (results == nullptr || !results->gameObject().activeInHierarchy() || _pressed) return;
    const bool canClaim = !_claimed && reward != nullptr && reward->winShown() && !reward->exiting();
    const bool canPress = results->nextShown() && !results->IgnoresClicks();
    if (!canClaim && !canPress) return;
    _waited += time().deltaTime;
    if (_waited < lookTime) return;
    _waited = 0.0f;
    if (canClaim) {
        _claimed = true;
        if (minigame != nullptr && minigame->isActiveAndEnabled())
            minigame->OnNextButtonClick();
        else
            reward->OnExitButtonClick();
    } else {
        _pressed = true;
        results->OnNextLevelClick();
    }
}

} // namespace Talvik
