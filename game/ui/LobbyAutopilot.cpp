#include "game/ui/LobbyAutopilot.h"

#include "engine/scene/GameObject.h"
#include "game/profile/PlayerData.h"
#include "game/services/RateUsDialog.h"
#include "game/ui/LobbyUI.h"
#include "game/ui/OfflineCoinsButton.h"
#include "game/ui/OfflineCoinsDialog.h"
#include "game/ui/PlayerUpgradeButton.h"
#include "game/ui/PlayerUprgadesUI.h"

namespace Talvik {

int RunLobbyAutopilot(LobbyUI& lobby, PlayerUprgadesUI& upgrades) {
    // Only what a player could press: the panel is hidden on the tutorial level.
    // A review question is answered first, as a player must.
    if (lobby.rateUsDialog != nullptr && lobby.rateUsDialog->activeInHierarchy())
        if (auto* dialog = lobby.rateUsDialog->GetComponent<Utils::RateUsDialog>()) dialog->OnYesButtonClick();
    if (lobby.mainMenuParent == nullptr || !lobby.mainMenuParent->activeInHierarchy()) return 0;
    PlayerData* data = upgrades.playerData;
    if (data == nullptr) return 0;
    // The offline coins: in their dialog when it is offered, else on the panel's claim button.
    if (lobby.offlineCoinsDialog != nullptr && lobby.offlineCoinsDialog->AwaitsClaim())
        lobby.offlineCoinsDialog->OnClaimButtonClick();
    OfflineCoinsButton* claim = upgrades.offlineCoinsButton;
    if (claim != nullptr && claim->gameObject().activeInHierarchy() && claim->Init()) claim->OnButtonClick();

    PlayerUpgradeButton* cheapest = nullptr;
    int best = 0;
    for (PlayerUpgradeButton* b : upgrades.upgradeButtons) {
        if (b == nullptr || !b->gameObject().activeInHierarchy() || !data->IsUpgradeAvailable(b->upgradeType)) continue;
        // The magnet's level only changes its card's text (both boosters last what the speed upgrade
        // gives): a player after strength leaves it.
        if (b->upgradeType == PlayerParameterType::MagnetDuration) continue;
        const int price = data->GetPlayerLevel(b->upgradeType).nextLevelPrice;
        if (cheapest == nullptr || price < best) {
            cheapest = b;
            best = price;
        }
    }
    if (cheapest == nullptr) return 0;
    const int before = upgrades.coinsSpent();
    cheapest->OnButtonClick();
    return upgrades.coinsSpent() - before;
}

} // namespace Talvik
