/*
 * Builds the sprite table from JSON and answers lookups by name. `Parse` fills a fresh table and
 * throws at the first bad field, so `LoadFile` replaces the current one only after everything was
 * read. For pictures it takes the pixel size from `ReadPngSize`, checks the region and borders
 * against it and stores the region as texture coordinates. Sprites refer to pictures by index into
 * `_texturePaths`, which `AddTexture` extends at run time.
 */
#include "engine/ui/UiSprites.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"

#include <array>
#include <fstream>

namespace engine {

// Reads the first 24 bytes only: the 8 byte signature, then the IHDR chunk's length and type, its
// width at 16 and its height at 20. A shorter file fails.
bool ReadPngSize(const std::string& path, glm::ivec2& size) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::array<unsigned char, 24> h{};
    if (!f.read(reinterpret_cast<char*>(h.data()), static_cast<std::streamsize>(h.size()))) return false;
    static constexpr unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (int i = 0; i < 8; ++i)
        if (h[static_cast<std::size_t>(i)] != kSig[i]) return false;
    if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return false;
    // PNG stores numbers with the highest byte first: 00 00 01 00 is 256.
    auto be = [&](std::size_t at) {
        return static_cast<int>((static_cast<unsigned>(h[at]) << 24) | (static_cast<unsigned>(h[at + 1]) << 16) |
                                (static_cast<unsigned>(h[at + 2]) << 8) | static_cast<unsigned>(h[at + 3]));
    };
    size = {be(16), be(20)};
    // A value with its top bit set turns negative in the cast and is refused here together with
    // zero.
    return size.x > 0 && size.y > 0;
}

UiSprites::UiSprites(World&) { LoadFile(kDefaultFile); }

bool UiSprites::LoadFile(const std::string& relativePath) {
    try {
        *this = Parse(ContentFile::Load(relativePath).root());
        return true;
    } catch (const ContentError& e) {
        Log::Error(std::string("UI: ") + e.what());
        return false;
    }
}

UiSprites UiSprites::Parse(const JsonView& root) {
    UiSprites table;
    const JsonView list = root["sprites"];
    if (!list.isObject()) list.Fail("expected an object of sprites by name");
    // Index by relative path, so sprites cut from the same picture share one texture.
    std::map<std::string, std::uint32_t> textures;
    for (const auto& [name, value] : list.raw().items()) {
        const JsonView v = list[name];
        if (!v.isObject()) v.Fail("expected an object");
        UiSprite s;
        s.name = name;
        if (v.Has("picture")) {
            const JsonView pic = v["picture"];
            const std::string rel = pic.AsString();
            // Two dots in a row are refused anywhere in the path, even inside a file name. The
            // empty test comes first because `front` needs a character.
            if (rel.empty() || rel.find("..") != std::string::npos || rel.front() == '/')
                pic.Fail("expected a path inside the content folder");
            const std::string path = (ContentRoot() / rel).string();
            glm::ivec2 px;
            if (!ReadPngSize(path, px)) pic.Fail("'" + rel + "' is missing or not a PNG picture");
            // The size before the push is the index the new path will get. For a path already
            // known, `try_emplace` keeps the old index and nothing is pushed.
            auto [it, added] = textures.try_emplace(rel, static_cast<std::uint32_t>(table._texturePaths.size()));
            if (added) table._texturePaths.push_back(path);
            s.kind = UiQuadKind::Sprite;
            s.texture = it->second;
            glm::vec4 region{0.0f, 0.0f, static_cast<float>(px.x), static_cast<float>(px.y)};
            if (v.Has("region")) {
                const JsonView r = v["region"];
                if (!r.isArray() || r.size() != 4) r.Fail("expected [x, y, width, height] in pixels");
                region = {r[0].AsFloat(), r[1].AsFloat(), r[2].AsFloat(), r[3].AsFloat()};
                // The region may touch the picture's edges but not cross them: in a 256 wide
                // picture, x 192 with width 64 is accepted and 193 is not.
                if (region.x < 0 || region.y < 0 || region.z <= 0 || region.w <= 0 || region.x + region.z > px.x ||
                    region.y + region.w > px.y)
                    r.Fail("region outside the " + std::to_string(px.x) + "x" + std::to_string(px.y) + " picture");
            }
            // Pixels to fractions of the picture: region [64, 32, 64, 32] of a 256x128 picture
            // runs from (0.25, 0.25) to (0.5, 0.5).
            s.uvMin = glm::vec2(region.x / static_cast<float>(px.x), region.y / static_cast<float>(px.y));
            s.uvMax = glm::vec2((region.x + region.z) / static_cast<float>(px.x), (region.y + region.w) / static_cast<float>(px.y));
            s.pixelSize = glm::vec2(region.z, region.w);
            if (v.Has("border")) {
                const JsonView b = v["border"];
                if (!b.isArray() || b.size() != 4) b.Fail("expected [left, top, right, bottom] in pixels");
                s.border = {b[0].AsFloat(), b[1].AsFloat(), b[2].AsFloat(), b[3].AsFloat()};
                // Opposite borders may meet but not overlap: a region 40 wide takes 20 left and 20
                // right.
                if (s.border.x < 0 || s.border.y < 0 || s.border.z < 0 || s.border.w < 0 ||
                    s.border.x + s.border.z > region.z || s.border.y + s.border.w > region.w)
                    b.Fail("borders must be non-negative and fit inside the picture");
            }
        } else {
            const JsonView shapeView = v["shape"];
            const std::string shape = shapeView.AsString();
            if (shape == "roundedRect") {
                s.kind = UiQuadKind::RoundedRect;
                s.radius = v.Float("radius");
                if (s.radius < 0.0f) v["radius"].Fail("expected a radius of 0 or more");
            } else if (shape == "circle") {
                s.kind = UiQuadKind::Circle;
            } else if (shape == "ring") {
                s.kind = UiQuadKind::Ring;
                s.thickness = v.Float("thickness");
                if (s.thickness <= 0.0f) v["thickness"].Fail("expected a thickness above 0");
            } else if (shape == "star") {
                s.kind = UiQuadKind::Star;
                s.points = v.Int("points", 5);
                s.inner = v.Float("inner", 0.5f);
                if (s.points < 3) v["points"].Fail("expected 3 points or more");
                if (s.inner <= 0.0f || s.inner >= 1.0f) v["inner"].Fail("expected a fraction between 0 and 1");
            } else if (shape == "rect") {
                s.kind = UiQuadKind::Solid;
            } else {
                shapeView.Fail("unknown shape '" + shape + "' (rect, roundedRect, circle, ring, star)");
            }
        }
        table._sprites.emplace(name, std::move(s));
    }
    return table;
}

// Null for an unknown name. The pointer stays valid while sprites are added, since map entries do
// not move, but not after `LoadFile` replaces the table.
const UiSprite* UiSprites::Find(const std::string& name) const {
    const auto it = _sprites.find(name);
    return it != _sprites.end() ? &it->second : nullptr;
}

void UiSprites::Add(UiSprite sprite) {
    // The name is copied first because the sprite it belongs to is moved in the same call. A
    // sprite of the same name is replaced.
    std::string name = sprite.name;
    _sprites.insert_or_assign(std::move(name), std::move(sprite));
}

// Returns the existing index for a known path. Paths are only appended here, so earlier indices
// keep their meaning.
std::uint32_t UiSprites::AddTexture(const std::string& absolutePath) {
    for (std::size_t i = 0; i < _texturePaths.size(); ++i)
        if (_texturePaths[i] == absolutePath) return static_cast<std::uint32_t>(i);
    _texturePaths.push_back(absolutePath);
    return static_cast<std::uint32_t>(_texturePaths.size() - 1);
}

} // namespace engine
