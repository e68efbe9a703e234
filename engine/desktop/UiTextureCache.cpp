/*
 * Loads pictures on first request and keeps the result by path until destruction. Get decodes the
 * file, premultiplies its colours and offers it to Pack, which copies it with a border into one
 * shared page; what Pack refuses gets a mipmapped texture of its own. Sharing the page lets the
 * renderer keep different small pictures in one draw call. A failed load is kept too, so it is
 * logged once and not tried again.
 */
#include "engine/desktop/UiTextureCache.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <algorithm>

namespace engine {
namespace {

// Works on the bound texture. The page has level 0 only, and a mipmap filter would make it
// incomplete.
void SetFilters(bool mipmaps) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace

UiTextureCache::~UiTextureCache() {
    // Packed pictures carry the page's id, so it is skipped here and deleted once below.
    for (auto& [path, t] : _textures)
        if (t.id != 0 && t.id != _page) glDeleteTextures(1, &t.id);
    if (_page != 0) glDeleteTextures(1, &_page);
}

bool UiTextureCache::Pack(const std::vector<std::uint8_t>& rgba, int w, int h, UiTexture& out) {
    if (_pageFull || w > kLargestPacked || h > kLargestPacked) return false;
    const int cw = w + 2 * kPad, ch = h + 2 * kPad;
    // Pictures fill a row left to right; the next row starts below the tallest cell of this one.
    if (_penX + cw > kPage) {
        _penX = 0;
        _penY += _rowHeight;
        _rowHeight = 0;
    }
    if (_penY + ch > kPage) {
        _pageFull = true; // later pictures get their own textures
        return false;
    }
    if (_page == 0) {
        glGenTextures(1, &_page);
        glBindTexture(GL_TEXTURE_2D, _page);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPage, kPage, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        SetFilters(false);
    }
    // The picture with its edge texels repeated kPad times around it.
    std::vector<std::uint8_t> cell(static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch) * 4);
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
            // Coordinates in the border clamp to the nearest edge texel, so linear filtering at
            // the picture's rim reads its own colours, not a neighbour's.
            const int sx = std::clamp(x - kPad, 0, w - 1), sy = std::clamp(y - kPad, 0, h - 1);
            std::copy_n(&rgba[static_cast<std::size_t>((sy * w + sx) * 4)], 4, &cell[static_cast<std::size_t>((y * cw + x) * 4)]);
        }
    glBindTexture(GL_TEXTURE_2D, _page);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, _penX, _penY, cw, ch, GL_RGBA, GL_UNSIGNED_BYTE, cell.data());
    out.id = _page;
    // Points past the border to the picture itself.
    out.uvOffset = glm::vec2(static_cast<float>(_penX + kPad), static_cast<float>(_penY + kPad)) / static_cast<float>(kPage);
    out.uvScale = glm::vec2(static_cast<float>(w), static_cast<float>(h)) / static_cast<float>(kPage);
    _penX += cw;
    _rowHeight = std::max(_rowHeight, ch);
    return true;
}

const UiTexture& UiTextureCache::Get(const std::string& path) {
    if (auto it = _textures.find(path); it != _textures.end()) return it->second;
    UiTexture& t = _textures[path];
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        Log::Error("UI picture cannot be loaded: " + path + " (" + IMG_GetError() + "); its images are not drawn");
        return t;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (s == nullptr || s->w <= 0 || s->h <= 0) {
        Log::Error("UI picture cannot be converted: " + path);
        if (s != nullptr) SDL_FreeSurface(s);
        return t;
    }
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // Surface rows may be padded, so each is found by pitch, while rgba is packed tightly.
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            std::uint8_t* out = &rgba[static_cast<std::size_t>((y * s->w + x) * 4)];
            const std::uint8_t a = row[x * 4 + 3];
            // Rounds to nearest: 200 at alpha 128 gives 25727 / 255, which is 100. The sprite
            // branch of the UI shader expects premultiplied colour.
            for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>((row[x * 4 + c] * a + 127) / 255);
            out[3] = a;
        }
    }
    SDL_UnlockSurface(s);
    t.width = s->w;
    t.height = s->h;
    SDL_FreeSurface(s);
    if (Pack(rgba, t.width, t.height, t)) return t;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    SetFilters(true);
    return t;
}

} // namespace engine
