#include "game/pickups/DeathMatchUnitsSpawner.h"

namespace Talvik::PondRush {

std::vector<engine::GameObject*> DeathMatchUnitsSpawner::Spawn(int) { return {}; }
void DeathMatchUnitsSpawner::OnStart() {}

} // namespace Talvik::PondRush
