/*
 * Writes one colour into every foam material in the list, skipping null entries.
 */
#include "game/look/UnitFoamColor.h"

#include "engine/render/Material.h"

namespace Talvik::PondRush {

void UnitFoamColor::ColorFoam(const glm::vec4& color) const {
    for (engine::Material* material : foamMaterials)
        if (material != nullptr) material->SetColor(kFoamColorProperty, color);
}

} // namespace Talvik::PondRush
