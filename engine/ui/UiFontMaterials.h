#pragma once
// Named looks for text labels: face colour, outline and drop shadow, so a designer restyles every
// label of a kind (rank texts, prices, titles) in one place. Authored in "ui/font_materials.json":
//   { "materials": { "gold": { "color": "#FFD23C", "outlineWidth": 3, "outlineColor": "#6A3A00",
//                              "shadowOffset": [0, -4], "shadowColor": "#00000080" } } }
// Every field is optional; offsets and widths are canvas units. World-owned like the sprite table.
#include <glm/glm.hpp>

#include <map>
#include <optional>
#include <string>

namespace engine {

class JsonView;
class World;

struct UiFontMaterial {
    std::string name;
    std::optional<glm::vec4> color; // replaces the label's colour when set
    std::optional<float> outlineWidth;
    std::optional<glm::vec4> outlineColor;
    glm::vec2 shadowOffset{0.0f};   // canvas units, y up
    glm::vec4 shadowColor{0.0f};    // alpha 0: no shadow
};

class UiFontMaterials {
public:
    static constexpr const char* kDefaultFile = "ui/font_materials.json";

    UiFontMaterials() = default;
    explicit UiFontMaterials(World& world);

    bool LoadFile(const std::string& relativePath);
    static UiFontMaterials Parse(const JsonView& root);

    const UiFontMaterial* Find(const std::string& name) const;
    void Add(UiFontMaterial material);
    std::size_t size() const { return _materials.size(); }

private:
    std::map<std::string, UiFontMaterial, std::less<>> _materials;
};

} // namespace engine
