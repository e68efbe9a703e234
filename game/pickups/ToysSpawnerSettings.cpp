#include "game/pickups/ToysSpawnerSettings.h"

namespace Talvik::PondRush {

SpawnZone ToysSpawnerSettings::GetSpawnZoneByIndex(int index) const {
    if (index < 0 || index >= GetSpawnZonesCount()) return SpawnZone{};
    return spawnZones[static_cast<std::size_t>(index)];
}
ToysSpawnerSettings ToysSpawnerSettings::FromJson(const engine::JsonView&) { return {}; }

} // namespace Talvik::PondRush
