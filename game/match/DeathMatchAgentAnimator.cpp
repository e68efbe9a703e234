/*
 * Passes win, lose and close-range cues to the animation parameters of the current body.
 */
#include "game/match/DeathMatchAgentAnimator.h"

#include "engine/scene/GameObject.h"

namespace Talvik::PondRush {

void DeathMatchAgentAnimator::SetBody(engine::GameObject& body) {
    // Replaces the old target even when the search finds nothing; the cues then do nothing.
    animator = body.GetComponentInChildren<IAnimationParameters>(true);
}

void DeathMatchAgentAnimator::OnWin() {
    if (animator != nullptr) animator->SetTrigger(triggerWin);
}

void DeathMatchAgentAnimator::OnLose() {
    if (animator != nullptr) animator->SetTrigger(triggerLose);
}

void DeathMatchAgentAnimator::OnUpclose(bool value) {
    if (animator != nullptr) animator->SetBool(booleanUpClose, value);
}

} // namespace Talvik::PondRush
