#include "game/ui/LobbyUI.h"

#include "game/services/AdsManager.h"
#include "game/services/RateUsManager.h"
#include "game/ui/PlayerDataUI.h"

namespace Talvik {

void LobbyUI::Show() {
    SingleScreen::Show();
    if (playerDataUI != nullptr) playerDataUI->ShowCurrencies(false);
    if (adsManager != nullptr) adsManager->ShowBanner();
    if (rateUs != nullptr && rateUs->CanShowReviewDialog()) rateUs->ShowReviewForm();
}

} // namespace Talvik
