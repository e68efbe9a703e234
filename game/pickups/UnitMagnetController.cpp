#include "game/pickups/UnitMagnetController.h"

namespace Talvik::PondRush {

void UnitMagnetController::Enable() { _active = true; }
void UnitMagnetController::Disable() { _active = false; }
void UnitMagnetController::OnUnitPowerChange() {}
void UnitMagnetController::SetMagnetRadius(float r) { _realR = r; }
void UnitMagnetController::FreeTarget(engine::Transform*) {}
void UnitMagnetController::FreeAllTargets() {}
void UnitMagnetController::OnCreate() {}
void UnitMagnetController::OnPhysics() {}
void UnitMagnetController::OnDestroy() {}
void UnitMagnetController::Recalculate() {}

} // namespace Talvik::PondRush
