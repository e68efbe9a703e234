#pragma once
// Glyph bitmaps of every (face, pixel size, outline) the UI uses, rendered by SDL_ttf at the size they
// are shown and packed into one two-channel texture (red: the glyph, green: the glyph widened by its
// outline), so all text of a frame samples one texture. Full: the owner clears it and asks again.
#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>

namespace engine {

class UiFontSet;

struct AtlasGlyph {
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
    glm::vec2 size{0.0f};   // bitmap size in pixels at the rendered point size
    float left = 0.0f;      // bitmap's left edge relative to the pen
    float baseline = 0.0f;  // bitmap row of the baseline
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(UiFontSet& fonts) : _fonts(fonts) {}
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;
    ~GlyphAtlas();

    // Needs a current GL context.
    bool Init(int size = 2048);
    unsigned texture() const { return _texture; }

    // The glyph, rendered now if new; nullptr when it cannot be shown or the atlas is full (then
    // `overflowed` is set until Clear).
    const AtlasGlyph* Get(int face, int pointSize, char32_t codepoint, int outline);
    void Clear();
    bool overflowed() const { return _overflowed; }
    std::size_t glyphCount() const { return _glyphs.size(); }

private:
    static std::uint64_t Key(int face, int pointSize, char32_t cp, int outline) {
        return (static_cast<std::uint64_t>(face & 0xFF) << 56) | (static_cast<std::uint64_t>(pointSize & 0xFFF) << 44) |
               (static_cast<std::uint64_t>(outline & 0xFF) << 36) | static_cast<std::uint64_t>(cp & 0xFFFFFFFFu);
    }
    bool Render(int face, int pointSize, char32_t cp, int outline, AtlasGlyph& out);

    UiFontSet& _fonts;
    unsigned _texture = 0;
    int _size = 0;
    int _penX = 1, _penY = 1, _rowHeight = 0;
    bool _overflowed = false;
    std::unordered_map<std::uint64_t, AtlasGlyph> _glyphs;
    std::unordered_map<std::uint64_t, bool> _missing;
};

} // namespace engine
