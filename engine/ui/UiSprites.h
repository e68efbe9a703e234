#pragma once
// The sprite table: named pictures for UI images and inline text sprites. A sprite is a procedural
// shape (rounded rectangle, circle, ring, star), evaluated per pixel so it stays crisp at any size, or
// a region of a PNG picture kept in content/. Authored in a JSON file (default "ui/sprites.json"):
//   { "sprites": {
//       "panel": { "shape": "roundedRect", "radius": 24 },
//       "dot":   { "shape": "circle" },
//       "halo":  { "shape": "ring", "thickness": 6 },
//       "star":  { "shape": "star", "points": 5, "inner": 0.45 },
//       "coin":  { "picture": "ui/coin.png", "region": [x, y, w, h], "border": [l, t, r, b] } } }
// Sizes are canvas units for shapes, pixels of the picture for regions and borders (region defaults
// to the whole picture). World-owned: `World::Get<UiSprites>()` loads the default file on first use;
// a bad file is logged with its file and field and leaves the table empty.
#include "engine/ui/UiDrawList.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

class JsonView;
class World;

struct UiSprite {
    std::string name;
    UiQuadKind kind = UiQuadKind::Solid; // RoundedRect, Circle, Ring, Star or Sprite (a picture)
    float radius = 0.0f;    // rounded rectangle corner, canvas units
    float thickness = 0.0f; // ring line, canvas units
    int points = 5;         // star
    float inner = 0.5f;     // star inner radius as a fraction of the outer
    // Pictures: index into texturePaths(), the region's texture coordinates, its size in pixels and the
    // 9-slice borders in pixels (left, top, right, bottom).
    std::uint32_t texture = 0;
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
    glm::vec2 pixelSize{0.0f};
    glm::vec4 border{0.0f};

    bool picture() const { return kind == UiQuadKind::Sprite; }
    bool hasBorder() const { return border != glm::vec4(0.0f); }
    // Width over height (1 for shapes).
    float aspect() const { return picture() && pixelSize.y > 0.0f ? pixelSize.x / pixelSize.y : 1.0f; }
};

class UiSprites {
public:
    static constexpr const char* kDefaultFile = "ui/sprites.json";

    UiSprites() = default;
    // The world-owned table, loaded from the default file.
    explicit UiSprites(World& world);

    // Replaces the table from a content file (relative to the content root). On error logs
    // "FILE: field ...: what" and keeps the table as it was; returns whether it loaded.
    bool LoadFile(const std::string& relativePath);
    // Throws ContentError naming file and field; pictures must exist and be PNG files.
    static UiSprites Parse(const JsonView& root);

    const UiSprite* Find(const std::string& name) const;
    std::size_t size() const { return _sprites.size(); }
    // Absolute picture paths; a Sprite quad's `resource` indexes this list.
    const std::vector<std::string>& texturePaths() const { return _texturePaths; }

    void Add(UiSprite sprite);
    std::uint32_t AddTexture(const std::string& absolutePath);

private:
    std::map<std::string, UiSprite, std::less<>> _sprites;
    std::vector<std::string> _texturePaths;
};

// Width and height of a PNG file from its header; false when it is missing or not a PNG.
bool ReadPngSize(const std::string& path, glm::ivec2& size);

} // namespace engine
