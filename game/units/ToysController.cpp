#include "game/units/ToysController.h"

namespace Talvik::PondRush {

void ToysController::OnAwake() {}
void ToysController::RegisterToy(engine::Transform&) {}
void ToysController::RegisterCollector(ICollector&) {}
void ToysController::UnregisterCollector(ICollector&) {}
void ToysController::CheckCollisions() {}
void ToysController::CheckToys() {}
void ToysController::CheckTails() {}
void ToysController::CollectToy(engine::Transform&, engine::Transform&) {}
void ToysController::InsertToy(int, engine::Transform&) {}
void ToysController::ForgetToy(engine::Transform&) {}
const std::vector<engine::Transform*>* ToysController::GetTailToys(int) const { return nullptr; }
bool ToysController::IsRegistered(const ICollector&) const { return false; }
float ToysController::Reach(DeathMatchAgent&) { return 0.5f; }

} // namespace Talvik::PondRush
