#pragma once
// The foam materials every unit shares: one call recolours the foam around all units at once.
#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Material;
}

namespace Talvik::PondRush {

class UnitFoamColor {
public:
    static constexpr const char* kFoamColorProperty = "_MainColor";

    std::vector<engine::Material*> foamMaterials;

    void ColorFoam(const glm::vec4& color) const;
};

} // namespace Talvik::PondRush
