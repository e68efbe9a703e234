#include "game/units/HexaSpawner.h"

namespace Talvik::PondRush {

void HexaSpawner::Spawn(int) {}
void HexaSpawner::SpawnCurrentHexaRing() {}
std::vector<glm::vec3> HexaSpawner::SpawnRing(int, float, int) { return {}; }
std::vector<glm::vec3> HexaSpawner::SpawnHexaRing(int, float, int) { return {}; }
void HexaSpawner::OnCreate() {}

} // namespace Talvik::PondRush
