#include "game/pickups/AreaSpawner.h"

namespace Talvik::PondRush {

void AreaSpawner::Spawn(int, bool) {}
int AreaSpawner::ChooseZoneIndex() { return 0; }
void AreaSpawner::OnStart() {}
int AreaSpawner::WeightedZoneIndex() { return 0; }
int AreaSpawner::ShuffledZoneIndex() { return 0; }
void AreaSpawner::Rise(engine::GameObject&) {}

} // namespace Talvik::PondRush
