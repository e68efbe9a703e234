#pragma once
// A level's colour set: the camera's clear colour, the foam around the units and the water colour
// pairs, which repeat over the level numbers that share one level template.
#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {
class Camera;
class Material;
} // namespace engine

namespace Talvik::PondRush {

class UnitFoamColor;

class LevelColorSet {
public:
    static constexpr const char* kWaterColorProperty = "_WaterColor";
    static constexpr const char* kFoamColorProperty = "_FoamColor";

    struct WaterColor {
        glm::vec4 waterColor{1.0f};
        glm::vec4 foamColor{1.0f};
    };

    std::string name;
    glm::vec4 cameraColor{1.0f};
    glm::vec4 unitFoamColor{1.0f};
    engine::Material* boundMaterial = nullptr;
    std::vector<WaterColor> waterColors;
    // The material the authoring preview (TestColor) paints.
    engine::Material* myWaterMaterial = nullptr;

    void ApplyCamera(engine::Camera& camera) const;
    // Pair levelIndex mod the number of pairs; a material without one of the properties keeps it as it is.
    void ApplyWater(int levelIndex, engine::Material& material) const;
    void SetUnitFoamColor(const UnitFoamColor& unitFoam) const;
    void TestColor(int colorIndex) const;

    // The pair used for a level number, or nullptr when the set has no pairs.
    const WaterColor* WaterColorFor(int levelIndex) const;
};

} // namespace Talvik::PondRush
