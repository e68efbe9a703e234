#pragma once
// The unit colours of a match; a material id is an index into `materials`.
#include "game/skins/UnitMaterialData.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class JsonView;
class Material;
} // namespace engine

namespace Talvik::PondRush {

class MaterialsCollection {
public:
    MaterialsCollection() = default;
    MaterialsCollection(MaterialsCollection&&) = default;
    MaterialsCollection& operator=(MaterialsCollection&&) = default;
    ~MaterialsCollection();

    std::vector<UnitMaterialData> materials;

    // {"colours": [{"name": "Red", "uiColor": "#FF4040", "meshColor": "#E03030"}, ...]}: at least one,
    // names and label colours distinct. Throws engine::ContentError.
    static MaterialsCollection FromJson(const engine::JsonView& root);
    // On a missing or malformed file logs the error and returns Fallback().
    static MaterialsCollection Load(const std::string& relativePath = "unit_colours.json");
    // A single white colour.
    static MaterialsCollection Fallback();

    const std::vector<UnitMaterialData>& GetMaterials() const { return materials; }
    // nullptr outside the list.
    const UnitMaterialData* Get(int index) const;

    // Adds a colour whose material this collection owns.
    UnitMaterialData& Add(const std::string& name, const glm::vec4& uiColor, const glm::vec4& meshColor);

private:
    std::vector<std::unique_ptr<engine::Material>> _ownedMaterials;
};

} // namespace Talvik::PondRush
