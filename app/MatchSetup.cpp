/*
 * Links the match registries to each other and runs their OnAwake for a new scene, skipping the
 * ones that are null.
 */
#include "app/MatchSetup.h"

#include "game/match/DeathMatchController.h"
#include "game/match/DeathMatchGameStatistics.h"
#include "game/pickups/CoinsController.h"
#include "game/ui/DeathMatchUIController.h"
#include "game/units/ToysController.h"

namespace pond {

// Just the registry being written to is guarded: a null entry on the right is still assigned and
// clears that link.
void MatchRegistries::Wire() const {
    if (dmController != nullptr) {
        dmController->dmGameStatistics = statistics;
        dmController->uiController = uiController;
        dmController->nicksCollection = nicks;
        dmController->onUnitKillEvent = unitKillEvent;
    }
    if (toys != nullptr) toys->dmController = dmController;
}

void MatchRegistries::Awake() const {
    if (dmController != nullptr) dmController->OnAwake();
    if (uiController != nullptr) uiController->OnAwake();
    if (statistics != nullptr) statistics->OnAwake();
    if (toys != nullptr) toys->OnAwake();
    if (coins != nullptr) coins->OnAwake();
}

} // namespace pond
