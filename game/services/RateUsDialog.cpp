/*
 * Hides the question on either answer and passes the choice to the manager; a yes launches the
 * form only if a token is already held.
 */
#include "game/services/RateUsDialog.h"

#include "engine/scene/GameObject.h"
#include "game/services/RateUsManager.h"

namespace Talvik::Utils {

void RateUsDialog::OnYesButtonClick() {
    gameObject().SetActive(false);
    if (manager != nullptr && manager->CanShowReviewDialog()) manager->ShowReviewForm();
}

void RateUsDialog::OnNoButtonClick() {
    gameObject().SetActive(false);
    if (manager != nullptr) manager->OnDenyReviewForm();
}

} // namespace Talvik::Utils
