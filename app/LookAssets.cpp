/*
 * Copies the template settings' meshes and palette into the shared look; an existing mesh name is
 * replaced, an existing material kept.
 */
#include "app/Templates.h"

#include "app/GameAssets.h"

namespace pond {

void BuildLookAssets(GameAssets& a) {
    for (const auto& [name, mesh] : a.templateSettings.meshes) a.look.meshes[name] = mesh;
    for (const auto& [name, colour] : a.templateSettings.palette) a.look.AddMat(name, colour.color, colour.shader);
}

} // namespace pond
