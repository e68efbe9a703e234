#pragma once
// One authored level layout, read from content/levels.json.
#include "app/FoamBuilder.h"

#include "game/pickups/ToysSpawnerSettings.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {
class JsonView;
}

namespace pond {

struct ObstacleData {
    bool box = false; // else a circle (a vertical cylinder)
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f}; // boxes
    float radius = 1.0f;  // circles
    float yaw = 0.0f;
    glm::vec4 color{1.0f};
};

struct MathGateTemplateData {
    std::vector<int> ids;
    int weight = 1;
};

struct SceneryData {
    std::string mesh;
    glm::vec4 color{1.0f};
    int count = 0;
    float ring = 10.0f;
};

struct LevelData {
    int id = 0;
    std::string name;
    bool circle = true;
    float radius = 10.0f;    // circle pools
    glm::vec2 size{20.0f};   // rectangular pools (x, z)
    float wallHeight = 0.8f;
    float wallThickness = 1.0f;
    std::vector<ObstacleData> obstacles;
    glm::vec4 water{0.3f, 0.7f, 0.95f, 1.0f};
    glm::vec4 foam{1.0f};
    glm::vec4 sky{0.7f, 0.85f, 1.0f, 1.0f};
    glm::vec4 wall{1.0f};
    glm::vec4 ground{0.5f, 0.7f, 0.3f, 1.0f};
    Talvik::PondRush::ToysSpawnerSettings units;
    Talvik::PondRush::ToysSpawnerSettings toys;
    Talvik::PondRush::ToysSpawnerSettings boosters;
    std::vector<int> boosterIds;
    int mathCount = 0;
    float mathTopUpPeriod = 8.0f;
    std::vector<glm::vec3> mathPoints;
    std::vector<MathGateTemplateData> mathTemplates;
    SceneryData scenery;
    std::optional<FoamFieldData> foamField;

    // Half extents of the water in x and z.
    glm::vec2 HalfExtents() const { return circle ? glm::vec2(radius) : size * 0.5f; }
    bool Contains(const glm::vec3& p, float margin) const;
};

// Reads every level; ids unique, each with 2 to 16 unit zones that lie on the water. Throws
// engine::ContentError naming the field.
std::vector<LevelData> ReadLevels(const engine::JsonView& root);

} // namespace pond
