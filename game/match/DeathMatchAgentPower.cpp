/*
 * Holds the power number and pushes what depends on it to body, magnet and finders; ChangePower
 * alters only the number, so OnPowerChange must follow it.
 */
#include "game/match/DeathMatchAgentPower.h"

#include "game/match/AgentBrain.h"
#include "game/match/DeathMatchAgentPowerData.h"
#include "game/pickups/UnitMagnetController.h"
#include "game/units/MoveableBody.h"

#include <algorithm>

namespace Talvik::PondRush {

// From 3, a delta of -5 gives max(1, -2) = 1.
void DeathMatchAgentPower::ChangePower(int delta) { _currentPower = std::max(1, _currentPower + delta); }

void DeathMatchAgentPower::OnPowerChange() {
    if (powerData == nullptr) return;
    if (moveableBody != nullptr && powerData->ChangeSpeed())
        moveableBody->SetMaxSpeed(powerData->GetSpeedByPower(_currentPower));
    if (magnetController != nullptr) magnetController->OnUnitPowerChange();
    const float radius = powerData->GetFOVRadiusByPower(_currentPower);
    for (IAgentFinder* finder : finders)
        if (finder != nullptr) finder->SetRadius(radius);
}

} // namespace Talvik::PondRush
