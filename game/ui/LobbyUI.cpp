/*
 * Brings up the lobby and routes its bigger-start video. Show picks the tutorial or the main menu
 * by the player's level, then offers offline coins, the banner and the review, and runs onShown
 * last. A finished video gives the bonus size and moves on to gameplay. Collaborators are checked
 * for null before use, so a lobby with parts left unset still comes up.
 */
#include "game/ui/LobbyUI.h"

#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiText.h"
#include "game/match/DMGameController.h"
#include "game/profile/PlayerData.h"
#include "game/services/AdsManager.h"
#include "game/services/RateUsManager.h"
#include "game/ui/GameMessagesManager.h"
#include "game/ui/LevelsProgressUI.h"
#include "game/ui/OfflineCoinsDialog.h"
#include "game/ui/PlayerDataUI.h"
#include "game/ui/PlayerUprgadesUI.h"

namespace Talvik {
namespace {

void SetActive(engine::GameObject* o, bool value) {
    if (o != nullptr) o->SetActive(value);
}

} // namespace

void LobbyUI::Init() {
    if (levelsProgressUI != nullptr) levelsProgressUI->Init();
    if (rewardedVideoLabel != nullptr && gameController != nullptr)
        rewardedVideoLabel->SetText(engine::Format("+{0}", {gameController->GetRVSizeReward()}));
    SingleScreen::Init();
}

void LobbyUI::Show() {
    SingleScreen::Show();
    SetActive(boostedLabel, false);
    // Both menus go off before one is chosen, or the tutorial menu would stay on beside the main
    // menu once the player reaches level 2.
    SetActive(mainMenuParent, false);
    SetActive(tutorialMenuParent, false);
    // The coins stand at the top in the tutorial too, so their number is filled in for every level.
    if (playerDataUI != nullptr) playerDataUI->ShowCurrencies(false);
    // A lobby without a profile gets the main menu.
    if (playerData != nullptr && playerData->CurrentLevel() < 2) {
        SetActive(tutorialMenuParent, true);
    } else {
        SetActive(mainMenuParent, true);
        if (playerUpgradesUI != nullptr) {
            playerUpgradesUI->UpdateButtons();
            playerUpgradesUI->Show();
        }
        // The dialog's Init decides whether there is anything to offer; it opens only on true.
        if (offlineCoinsDialog != nullptr && offlineCoinsDialog->Init()) offlineCoinsDialog->Show();
    }
    if (adsManager != nullptr) adsManager->ShowBanner();
    if (rateUs != nullptr && rateUs->CanShowReviewDialog()) {
        // The question stands over the lobby and takes every press until answered.
        if (rateUsDialog != nullptr) rateUsDialog->SetActive(true);
        else rateUs->ShowReviewForm();
    }
    // Runs after the menus and dialogs are set, so the callback can press what is really on show.
    if (onShown) onShown();
}

void LobbyUI::RefreshTexts() {
    if (levelsProgressUI != nullptr) levelsProgressUI->Init();
    // While the main menu is off the buttons can wait, because Show updates them when it switches
    // that menu on.
    if (playerUpgradesUI != nullptr && mainMenuParent != nullptr && mainMenuParent->activeSelf())
        playerUpgradesUI->UpdateButtons();
}

void LobbyUI::OnRewardedButtonClick() {
    if (adsManager == nullptr || !adsManager->IsRewardedAdsAvailable()) return;
    // Set before ShowRewarded, so a result that arrives during that call still finds its handler.
    adsManager->RewardedAdsDidFinish = [this](bool success) {
        if (adsManager != nullptr) adsManager->RewardedAdsDidFinish = nullptr;
        if (!success) return;
        if (gameController != nullptr) gameController->SetBonusSize();
        SetActive(rewardedVideoButton, false);
        if (gameMessagesManager != nullptr) gameMessagesManager->ShowGameplay();
    };
    adsManager->ShowRewarded();
}

} // namespace Talvik
