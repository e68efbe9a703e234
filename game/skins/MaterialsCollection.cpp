/*
 * Builds the list of unit colours from content, or a one-colour list when loading fails, and looks
 * colours up by index. Each entry holds a plain pointer to its mesh material, while the collection
 * owns the material separately, so entries must not outlive it.
 */
#include "game/skins/MaterialsCollection.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"

#include <set>
#include <tuple>

namespace Talvik::PondRush {

// Defined here because destroying the owned materials needs the full engine::Material type, which
// the header only declares.
MaterialsCollection::~MaterialsCollection() = default;

UnitMaterialData& MaterialsCollection::Add(const std::string& name, const glm::vec4& uiColor, const glm::vec4& meshColor) {
    _ownedMaterials.push_back(std::make_unique<engine::Material>("Unit_" + name, meshColor));
    UnitMaterialData data;
    data.name = name;
    data.uiColor = uiColor;
    // The material sits on the heap, so this pointer survives growth of the owning vector and a
    // move of the whole collection.
    data.meshMaterial = _ownedMaterials.back().get();
    materials.push_back(data);
    // The reference holds only until the next Add, which may reallocate the vector.
    return materials.back();
}

MaterialsCollection MaterialsCollection::FromJson(const engine::JsonView& root) {
    engine::JsonView list = root["colours"];
    if (!list.isArray() || list.size() == 0) list.Fail("must be a non-empty array of unit colours");
    MaterialsCollection c;
    std::set<std::string> names;
    std::set<std::tuple<float, float, float, float>> labels;
    for (std::size_t i = 0; i < list.size(); ++i) {
        engine::JsonView e = list[i];
        const std::string name = e.String("name");
        if (name.empty()) e["name"].Fail("must not be empty");
        if (!names.insert(name).second) e["name"].Fail("colour '" + name + "' appears twice");
        // Colours are compared component by component for exact equality, so two nearly identical
        // labels are accepted.
        const glm::vec4 ui = e["uiColor"].AsColor();
        // Labels are how the player tells the units apart.
        if (!labels.insert({ui.x, ui.y, ui.z, ui.w}).second) e["uiColor"].Fail("label colour used twice");
        c.Add(name, ui, e["meshColor"].AsColor());
    }
    return c;
}

MaterialsCollection MaterialsCollection::Load(const std::string& relativePath) {
    return engine::LoadOptional(relativePath, "MaterialsCollection", "every unit is white", FromJson, Fallback);
}

MaterialsCollection MaterialsCollection::Fallback() {
    MaterialsCollection c;
    c.Add("White", glm::vec4(1.0f), glm::vec4(1.0f));
    return c;
}

const UnitMaterialData* MaterialsCollection::Get(int index) const {
    if (index < 0 || index >= static_cast<int>(materials.size())) return nullptr;
    return &materials[static_cast<std::size_t>(index)];
}

} // namespace Talvik::PondRush
