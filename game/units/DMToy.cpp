#include "game/units/DMToy.h"

namespace Talvik::PondRush {

void DMToy::OnTrigger(engine::Component&) {}
void DMToy::EnableTrail(bool) {}
void DMToy::OnCollectedBy(engine::GameObject&) {}
void DMToy::OnStartInsert(engine::GameObject&) {}
void DMToy::OnHeadIsDead() {}
void DMToy::OnCreate() {}
void DMToy::OnDestroy() {}
void DMToy::TakeOwnerLook(engine::GameObject&) {}
void DMToy::SetLook(const engine::Material*, const engine::Material*) {}

} // namespace Talvik::PondRush
