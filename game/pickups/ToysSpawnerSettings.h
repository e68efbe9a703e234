#pragma once
// The spawn zones of a spawner (circles local to its objects root) and its default count.
#include <glm/glm.hpp>

#include <vector>

namespace engine {
class JsonView;
}

namespace Talvik::PondRush {

struct SpawnZone {
    glm::vec3 position{0.0f};
    float circleRadius = 0.0f;
};

struct ToysSpawnerSettings {
    int toysCount = 1;
    std::vector<SpawnZone> spawnZones;

    int GetToysCount() const { return toysCount; }
    int GetSpawnZonesCount() const { return static_cast<int>(spawnZones.size()); }
    // Out of range: logs an error and gives a zone at the origin of radius 0.
    SpawnZone GetSpawnZoneByIndex(int index) const;

    // {"toysCount": 40, "spawnZones": [{"position": [x, y, z], "circleRadius": r}, ...]};
    // throws engine::ContentError naming the field when malformed.
    static ToysSpawnerSettings FromJson(const engine::JsonView& json);
};

} // namespace Talvik::PondRush
