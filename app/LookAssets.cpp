#include "app/Templates.h"

#include "app/GameAssets.h"

namespace pond {

void BuildLookAssets(GameAssets& a) {
    for (const auto& [name, mesh] : a.templateSettings.meshes) a.look.meshes[name] = mesh;
    for (const auto& [name, spec] : a.templateSettings.palette) a.look.AddMat(name, spec.color, spec.shader);
}

} // namespace pond
