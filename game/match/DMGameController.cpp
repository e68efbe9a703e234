#include "game/match/DMGameController.h"

namespace Talvik::PondRush {

void DMGameController::OnLevelStart() {}
void DMGameController::OnAgentKill(int) {}
void DMGameController::OnEvent(ScriptableEvent&) {}
void DMGameController::OnEnable() {}
void DMGameController::OnDisable() {}
void DMGameController::OnStart() {}
void DMGameController::OnFrame() {}
void DMGameController::OnPhysics() {}
void DMGameController::SetUpLevel() {}
void DMGameController::GiveStartPowerAndBoosters() {}
void DMGameController::EndByTimer() {}
void DMGameController::OnLevelEnd(bool) {}
void DMGameController::AdditionalSpawn() {}

} // namespace Talvik::PondRush
