#pragma once
// Glyphs rendered once by SDL_ttf into one GPU texture, added on first use, so every label of a frame
// is drawn from one texture in one call.
#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct Glyph {
    glm::vec2 uv0{0.0f}, uv1{0.0f}; // texture corners (top-left, bottom-right)
    glm::vec2 size{0.0f};           // cell size in atlas pixels
    float advance = 0.0f;           // pen advance in atlas pixels
};

class TextAtlas {
public:
    TextAtlas() = default;
    TextAtlas(const TextAtlas&) = delete;
    TextAtlas& operator=(const TextAtlas&) = delete;
    ~TextAtlas();

    // Needs a current GL context. False (logged) when no font can be opened: labels are then skipped.
    bool Init(int pixelSize = 48);
    bool ready() const { return _texture != 0; }
    unsigned texture() const { return _texture; }
    float lineHeight() const { return static_cast<float>(_lineHeight); }
    int atlasSize() const { return kSize; }

    // The glyph of a code point, rendered now if new; nullptr when it cannot be shown.
    const Glyph* Get(char32_t codePoint);
    // Width of a line of text in atlas pixels.
    float Measure(std::string_view utf8);

    static std::u32string DecodeUtf8(std::string_view utf8);

private:
    static constexpr int kSize = 1024;
    bool Render(char32_t codePoint, Glyph& out);

    void* _font = nullptr;
    void* _fallback = nullptr;
    unsigned _texture = 0;
    int _lineHeight = 0;
    int _penX = 1, _penY = 1, _rowHeight = 0;
    std::unordered_map<char32_t, Glyph> _glyphs;
    std::unordered_map<char32_t, bool> _missing;
};

} // namespace engine
