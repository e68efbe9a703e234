/*
 * Renders glyphs on first request and packs them in rows, left to right and top to bottom, into
 * one two-channel texture. Get looks in the cache, then among the known failures, and only then
 * calls Render, which draws the glyph, places it at the pen and uploads the cell. Get returns
 * nullptr until Init has made the texture. Packed cells are not evicted one by one: Clear drops
 * them together and invalidates the glyph pointers handed out before it.
 */
#include "engine/desktop/GlyphAtlas.h"

#include "engine/core/Log.h"
#include "engine/desktop/UiFontSet.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Coverage of a rendered glyph surface, or empty when SDL cannot convert it.
std::vector<std::uint8_t> Coverage(SDL_Surface* rendered, int& w, int& h) {
    // Takes ownership of `rendered`, which is freed whether or not the conversion works.
    std::vector<std::uint8_t> out;
    w = h = 0;
    if (rendered == nullptr) return out;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (s == nullptr) return out;
    w = s->w;
    h = s->h;
    out.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        // Blended text keeps its coverage in alpha, the fourth byte of an ABGR8888 pixel on
        // little-endian machines. Rows step by `pitch`, which can be larger than w * 4.
        for (int x = 0; x < w; ++x) out[static_cast<std::size_t>(y * w + x)] = row[x * 4 + 3];
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return out;
}

} // namespace

GlyphAtlas::~GlyphAtlas() {
    if (_texture != 0) glDeleteTextures(1, &_texture);
}

bool GlyphAtlas::Init(int size) {
    _size = size;
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, _size, _size, 0, GL_RG, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Clear();
    return _texture != 0;
}

void GlyphAtlas::Clear() {
    _glyphs.clear();
    _missing.clear();
    _penX = _penY = 1;
    _rowHeight = 0;
    _overflowed = false;
    if (_texture == 0) return;
    // Stale texels between packed cells would bleed into the padding under bilinear filtering.
    std::vector<std::uint8_t> zero(static_cast<std::size_t>(_size) * static_cast<std::size_t>(_size) * 2, 0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, _size, _size, GL_RG, GL_UNSIGNED_BYTE, zero.data());
}

const AtlasGlyph* GlyphAtlas::Get(int face, int pointSize, char32_t cp, int outline) {
    if (_texture == 0) return nullptr;
    const std::uint64_t key = Key(face, pointSize, cp, outline);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return &it->second;
    if (_missing.count(key) != 0) return nullptr;
    AtlasGlyph g;
    if (!Render(face, pointSize, cp, outline, g)) {
        // Remembers a failure so the glyph is not rendered again on each request. A glyph that
        // found no room is left out, and after an overflow nothing is added here until Clear.
        if (!_overflowed) _missing[key] = true;
        return nullptr;
    }
    // Growing an unordered_map does not move its elements, so this pointer survives later
    // insertions and ends with Clear.
    return &(_glyphs[key] = g);
}

bool GlyphAtlas::Render(int face, int pointSize, char32_t cp, int outline, AtlasGlyph& out) {
    TTF_Font* font = _fonts.FaceAt(face, pointSize);
    if (font == nullptr) return false;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) != 0) return false;
    const SDL_Color white{255, 255, 255, 255};
    int fw = 0, fh = 0;
    const std::vector<std::uint8_t> fill = Coverage(TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(cp), white), fw, fh);
    if (fill.empty()) return false;
    // SDL_ttf draws the outline as the glyph widened by `outline` on every side, on a surface that
    // much bigger; the plain glyph sits `outline` pixels in.
    int ow = fw, oh = fh;
    std::vector<std::uint8_t> wide;
    if (outline > 0) {
        // The outline is state of the font object, so it returns to 0 before a later plain render
        // uses the same font.
        TTF_SetFontOutline(font, outline);
        wide = Coverage(TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(cp), white), ow, oh);
        TTF_SetFontOutline(font, 0);
        // Without an outline bitmap the glyph is still packed, with no margin and an empty green
        // channel.
        if (wide.empty()) {
            ow = fw;
            oh = fh;
            outline = 0;
        }
    }
    // A fill 20 pixels wide with outline 2 needs a cell of at least 24, and the pen then moves 26
    // to leave the gap between cells.
    const int w = std::max(ow, fw + 2 * outline), h = std::max(oh, fh + 2 * outline), pad = 2;
    // The next row starts below the tallest cell of this one.
    if (_penX + w + pad > _size) {
        _penX = 1;
        _penY += _rowHeight + pad;
        _rowHeight = 0;
    }
    if (_penY + h + pad > _size || w + pad > _size) {
        _overflowed = true;
        return false;
    }
    std::vector<std::uint8_t> rg(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 2, 0);
    for (int y = 0; y < fh; ++y)
        for (int x = 0; x < fw; ++x)
            rg[static_cast<std::size_t>(((y + outline) * w + x + outline) * 2)] = fill[static_cast<std::size_t>(y * fw + x)];
    for (int y = 0; y < oh && !wide.empty(); ++y)
        for (int x = 0; x < ow; ++x) rg[static_cast<std::size_t>((y * w + x) * 2 + 1)] = wide[static_cast<std::size_t>(y * ow + x)];
    glBindTexture(GL_TEXTURE_2D, _texture);
    // Rows are tightly packed: a cell 5 pixels wide has 10-byte rows, which the default alignment
    // of 4 would read as 12 and skew the glyph.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, _penX, _penY, w, h, GL_RG, GL_UNSIGNED_BYTE, rg.data());
    const float inv = 1.0f / static_cast<float>(_size);
    out.uvMin = glm::vec2(static_cast<float>(_penX), static_cast<float>(_penY)) * inv;
    out.uvMax = glm::vec2(static_cast<float>(_penX + w), static_cast<float>(_penY + h)) * inv;
    out.size = glm::vec2(static_cast<float>(w), static_cast<float>(h));
    // With minx -1 and outline 2 the bitmap starts 3 pixels left of the pen; an ascent of 30 puts
    // the baseline at row 32.
    out.left = static_cast<float>(std::min(0, minx) - outline);
    out.baseline = static_cast<float>(TTF_FontAscent(font) + outline);
    _penX += w + pad;
    _rowHeight = std::max(_rowHeight, h);
    return true;
}

} // namespace engine
