/*
 * Shows the unit's level and an upgrade mark from the player data, listening while enabled so that
 * a cash or unit level change redraws both through Refresh.
 */
#include "game/ui/UnitLevelBadge.h"

#include "engine/ui/UiText.h"
#include "game/profile/PlayerData.h"
#include "game/profile/UnitLevelups.h"
#include "game/ui/ButtonNotificationMark.h"

namespace Talvik {

void UnitLevelBadge::OnEnable() {
    if (playerData != nullptr && !_listening) {
        playerData->AddListener(this);
        _listening = true;
    }
    // Changes made while the badge was disabled reached no listener, so each enable redraws.
    Refresh();
}

void UnitLevelBadge::OnDisable() {
    if (_listening && playerData != nullptr) playerData->RemoveListener(this);
    _listening = false;
}

void UnitLevelBadge::Refresh() {
    if (playerData == nullptr) return;
    const int level = playerData->UnitLevel();
    // Without a level table the number is shown even at the highest level.
    const bool atMax = levelups != nullptr && level >= levelups->GetUnitMaxLevel();
    auto text = [this](const std::string& key) { return localize ? localize(key) : key; };
    if (levelLabel != nullptr) levelLabel->SetText(text("skill_speed_lvl") + (atMax ? text("lvl_max") : std::to_string(level)));
    if (notificationMark != nullptr) notificationMark->ShowNotification(playerData->UpgradeAvailable());
}

void UnitLevelBadge::OnPlayerDataChanged(PlayerData&, PlayerDataType dataType) {
    if (dataType == PlayerDataType::Cash || dataType == PlayerDataType::UnitLevel) Refresh();
}

} // namespace Talvik
