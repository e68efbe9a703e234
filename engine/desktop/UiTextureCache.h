#pragma once
// Sprite pictures of the UI: PNG files loaded once with SDL2_image, kept as GL textures with
// premultiplied alpha (so filtered edges do not darken). A file that cannot be loaded is logged once
// and its quads are left out.
#include <string>
#include <unordered_map>

namespace engine {

struct UiTexture {
    unsigned id = 0; // 0: not loadable
    int width = 0;
    int height = 0;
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
    std::unordered_map<std::string, UiTexture> _textures;
};

} // namespace engine
