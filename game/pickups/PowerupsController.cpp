#include "game/pickups/PowerupsController.h"

namespace Talvik::PondRush {

void PowerupsController::OnPowerupById(int, bool) {}
void PowerupsController::OnPowerupByType(PowerupType, int) {}
void PowerupsController::AddDurationOverride(PowerupType powerupType, float newDuration, bool singleUse) {
    (singleUse ? _singleDurationOverride : _durationOverride)[powerupType] = newDuration;
}
void PowerupsController::ShowPowerupEffect(PowerupType) {}
void PowerupsController::OnUnitDead() {}
float PowerupsController::GetRemainingTime(PowerupType powerupType) const {
    auto it = _powerups.find(powerupType);
    return it == _powerups.end() ? 0.0f : it->second.currentTime;
}
void PowerupsController::OnCreate() {}
void PowerupsController::OnFrame() {}
void PowerupsController::StartPowerup(const PowerupData&) {}
void PowerupsController::StopPowerup(PowerupType, PowerupTimer&) {}
void PowerupsController::SetEffectActive(PowerupType, bool) {}

} // namespace Talvik::PondRush
