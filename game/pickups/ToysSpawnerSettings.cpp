/*
 * Parses spawner settings from JSON, giving up at the first malformed field, and answers zone
 * lookups by index with a fallback for a bad one.
 */
#include "game/pickups/ToysSpawnerSettings.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"

#include <string>

namespace Talvik::PondRush {

SpawnZone ToysSpawnerSettings::GetSpawnZoneByIndex(int index) const {
    // With 3 zones, indices 0 to 2 pass and 3 does not; with none, even 0 gets the fallback.
    if (index < 0 || index >= GetSpawnZonesCount()) {
        engine::Log::Error("ToysSpawnerSettings: no spawn zone with index " + std::to_string(index));
        return SpawnZone{};
    }
    return spawnZones[static_cast<std::size_t>(index)];
}

ToysSpawnerSettings ToysSpawnerSettings::FromJson(const engine::JsonView& json) {
    if (!json.isObject()) json.Fail("expected an object with toysCount and spawnZones");
    ToysSpawnerSettings settings;
    settings.toysCount = json.Int("toysCount", 1, {0, 2000});
    // The zone list may be left out, which leaves it empty; a zone that is present has its radius
    // limited to 0 to 400.
    if (json.Has("spawnZones")) {
        const engine::JsonView zones = json["spawnZones"];
        if (!zones.isArray() || zones.size() > 64) zones.Fail("expected an array of at most 64 zones");
        for (std::size_t i = 0; i < zones.size(); ++i) {
            const engine::JsonView zone = zones[i];
            SpawnZone parsed;
            parsed.position = zone["position"].AsVec3();
            parsed.circleRadius = zone.Float("circleRadius", {0.0f, 400.0f});
            settings.spawnZones.push_back(parsed);
        }
    }
    return settings;
}

} // namespace Talvik::PondRush
