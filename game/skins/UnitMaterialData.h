#pragma once
// One unit colour: the label colour in matches and the material painted on the unit's meshes.
#include <glm/glm.hpp>

#include <string>

namespace engine {
class Material;
}

namespace Talvik::PondRush {

struct UnitMaterialData {
    std::string name;
    glm::vec4 uiColor{1.0f};
    engine::Material* meshMaterial = nullptr;

    const glm::vec4& GetUIColor() const { return uiColor; }
    engine::Material* GetMaterial() const { return meshMaterial; }
};

} // namespace Talvik::PondRush
