#pragma once
// A level's foam field as content describes it ("foamField" in a level of content/levels.json), and
// the scene objects that carry it: the spawner at the field's centre, the destroyer's driver, the
// instanced drawer, and one marker per unit zone that opens the foam where a unit starts.
#include <glm/glm.hpp>

#include <optional>
#include <string>

namespace engine {
class GameObject;
class JsonView;
} // namespace engine

namespace pond {

class GameAssets;
struct LevelData;

struct FoamFieldData {
    glm::vec3 center{0.0f};
    glm::ivec2 gridSize{0, 0};
    float blockSize = 1.0f;
    glm::vec3 randomOffset{0.0f};
    // Block height above the water.
    float blockHeight = 0.3f;
};

// {"center": [x, y, z], "gridSize": [w, h], "blockSize": 1.2, "randomOffset": [x, y, z], "blockHeight": 0.3};
// throws engine::ContentError naming the field when malformed.
FoamFieldData ReadFoamField(const engine::JsonView& view);

// Every level forgets the last field; a level with a foam field lays its own out on the water.
void AddFoamField(GameAssets& assets, engine::GameObject& levelRoot, const LevelData& level, const std::string& key);

} // namespace pond
