/*
 * Turns two trigger names into linear tweens of the group's alpha; other names are ignored.
 */
#include "game/ui/GroupFadeAnimator.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"

namespace Talvik {

void GroupFadeAnimator::SetTrigger(const std::string& name) {
    if (group == nullptr || (name != "Appear" && name != "Disappear")) return;
    engine::TweenManager& tweens = engine::tweens::ManagerOf(transform());
    // Otherwise a fade still running would write the same alpha as the new one.
    tweens.KillTweensOf(&group->alpha);
    if (name == "Appear") {
        // Appearing restarts from transparent, while disappearing continues from the current
        // alpha.
        group->alpha = 0.0f;
        tweens.To(&group->alpha, 1.0f, appearTime).SetEase(engine::Ease::Linear);
    } else {
        tweens.To(&group->alpha, 0.0f, disappearTime).SetEase(engine::Ease::Linear);
    }
}

// The tweens write straight into the group's alpha, so they end with this component.
void GroupFadeAnimator::OnDestroy() {
    if (group != nullptr) engine::tweens::ManagerOf(transform()).KillTweensOf(&group->alpha);
}

} // namespace Talvik
