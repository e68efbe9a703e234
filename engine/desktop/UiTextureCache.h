#pragma once
// Sprite pictures of the UI: PNG files loaded once with SDL2_image, kept with premultiplied alpha (so
// filtered edges do not darken). Pictures up to 512 pixels a side share one atlas page, so icons of
// different files do not break a batch; bigger ones get a texture (with mipmaps) of their own. A file
// that cannot be loaded is logged once and its quads are left out.
#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct UiTexture {
    unsigned id = 0; // 0: not loadable
    int width = 0;
    int height = 0;
    // Where the picture sits in its texture: texture uv = offset + picture uv * scale.
    glm::vec2 uvOffset{0.0f};
    glm::vec2 uvScale{1.0f};
};

class UiTextureCache {
public:
    UiTextureCache() = default;
    UiTextureCache(const UiTextureCache&) = delete;
    UiTextureCache& operator=(const UiTextureCache&) = delete;
    ~UiTextureCache();

    // Needs a current GL context.
    const UiTexture& Get(const std::string& path);
    std::size_t size() const { return _textures.size(); }

private:
    static constexpr int kPage = 2048;
    static constexpr int kLargestPacked = 512;
    static constexpr int kPad = 2; // border texels repeated around each picture, against bleeding

    bool Pack(const std::vector<std::uint8_t>& rgba, int w, int h, UiTexture& out);

    std::unordered_map<std::string, UiTexture> _textures;
    unsigned _page = 0;
    int _penX = 0, _penY = 0, _rowHeight = 0;
    bool _pageFull = false;
};

} // namespace engine
