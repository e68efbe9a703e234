/*
 * Packs glyph coverage into one single-channel texture, row by row, and hands out each glyph's
 * texture corners and advance. Init must succeed first; Get then looks a code point up, renders it
 * on first use through Render, and remembers failures as well as successes. Measure runs text
 * through DecodeUtf8 and Get, so measuring can upload glyphs too and needs the GL context current.
 */
#include "engine/desktop/TextAtlas.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>

namespace engine {
namespace {

// Debian's font packages; the second covers Chinese, Japanese and Korean.
constexpr const char* kFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
constexpr const char* kFallbacks[] = {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};

TTF_Font* OpenFirst(const char* const* paths, std::size_t count, int size) {
    for (std::size_t i = 0; i < count; ++i)
        if (TTF_Font* f = TTF_OpenFont(paths[i], size)) return f;
    return nullptr;
}

} // namespace

TextAtlas::~TextAtlas() {
    if (_texture != 0) glDeleteTextures(1, &_texture);
    if (_font != nullptr) TTF_CloseFont(static_cast<TTF_Font*>(_font));
    if (_fallback != nullptr) TTF_CloseFont(static_cast<TTF_Font*>(_fallback));
    // Balances the TTF_Init in Init, which has already quit by itself when no main font opened.
    if (_font != nullptr || _fallback != nullptr) TTF_Quit();
}

bool TextAtlas::Init(int pixelSize) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("Text labels disabled: cannot start SDL_ttf: ") + TTF_GetError());
        return false;
    }
    TTF_Font* font = OpenFirst(kFonts, std::size(kFonts), pixelSize);
    if (font == nullptr) {
        Log::Error("Text labels disabled: no font found (install fonts-dejavu-core)");
        TTF_Quit();
        return false;
    }
    _font = font;
    _fallback = OpenFirst(kFallbacks, std::size(kFallbacks), pixelSize);
    // The fallback has one weight: emboldened it matches the bold labels it stands in for.
    if (_fallback != nullptr) TTF_SetFontStyle(static_cast<TTF_Font*>(_fallback), TTF_STYLE_BOLD);
    _lineHeight = TTF_FontHeight(font);

    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    // Starts the texture zeroed, so the gaps between cells are empty when filtering samples past
    // an edge.
    std::vector<std::uint8_t> zero(static_cast<std::size_t>(kSize) * kSize, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Printable ASCII up front: nearly every label needs only these.
    for (char32_t c = 32; c < 127; ++c) Get(c);
    return true;
}

const Glyph* TextAtlas::Get(char32_t cp) {
    // A texture exists only after a main font opened, so Render can use _font unchecked.
    if (_texture == 0) return nullptr;
    if (auto it = _glyphs.find(cp); it != _glyphs.end()) return &it->second;
    if (_missing.count(cp) != 0) return nullptr;
    Glyph g;
    if (!Render(cp, g)) {
        // Remembered so that a missing glyph is not tried again, or logged again as left out, on
        // every use.
        _missing[cp] = true;
        return nullptr;
    }
    // Pointers to unordered_map elements survive later insertions, and entries are not erased, so
    // the result stays valid while the atlas lives.
    return &(_glyphs[cp] = g);
}

bool TextAtlas::Render(char32_t cp, Glyph& out) {
    auto* font = static_cast<TTF_Font*>(_font);
    // The fallback serves only what the main font lacks, so text the main font covers keeps one
    // look.
    if (TTF_GlyphIsProvided32(font, cp) == 0 && _fallback != nullptr &&
        TTF_GlyphIsProvided32(static_cast<TTF_Font*>(_fallback), cp) != 0)
        font = static_cast<TTF_Font*>(_fallback);
    if (TTF_GlyphIsProvided32(font, cp) == 0) return false;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return false;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (s == nullptr) return false;
    // A spare pixel around each cell keeps bilinear filtering and the outline from bleeding.
    const int w = s->w, h = s->h, pad = 3;
    // Cells fill a row left to right: at _penX 1000 a 30 wide cell needs 1033 of 1024, so a new
    // row starts below the tallest cell of this one.
    if (_penX + w + pad > kSize) {
        _penX = 1;
        _penY += _rowHeight + pad;
        _rowHeight = 0;
    }
    if (_penY + h + pad > kSize || w + pad > kSize) {
        SDL_FreeSurface(s);
        Log::Warning("Text atlas full: a glyph is left out");
        return false;
    }
    // Only alpha is kept, as the glyph is rendered in plain white. Rows are repacked because the
    // surface's pitch may be wider than its pixels.
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) alpha[static_cast<std::size_t>(y * w + x)] = row[x * 4 + 3];
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    glBindTexture(GL_TEXTURE_2D, _texture);
    // Rows are w bytes with no padding; under GL's default alignment of 4 a 29 wide glyph would be
    // read as 32 bytes a row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, _penX, _penY, w, h, GL_RED, GL_UNSIGNED_BYTE, alpha.data());
    const float inv = 1.0f / static_cast<float>(kSize);
    // The corners cover the cell without the gap: a 32 wide cell at 1 spans 1/1024 to 33/1024.
    out.uv0 = glm::vec2(static_cast<float>(_penX), static_cast<float>(_penY)) * inv;
    out.uv1 = glm::vec2(static_cast<float>(_penX + w), static_cast<float>(_penY + h)) * inv;
    out.size = glm::vec2(static_cast<float>(w), static_cast<float>(h));
    out.advance = static_cast<float>(advance);
    _penX += w + pad;
    _rowHeight = std::max(_rowHeight, h);
    return true;
}

float TextAtlas::Measure(std::string_view utf8) {
    float width = 0.0f;
    for (char32_t c : DecodeUtf8(utf8))
        if (const Glyph* g = Get(c)) width += g->advance;
    return width;
}

std::u32string TextAtlas::DecodeUtf8(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length, 0 for a byte that cannot start a character.
        // Bytes C3 A9 have length 2: 3 shifted left by 6, or'ed with hex 29, is hex E9, the letter
        // é.
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
            out.push_back(U'?'); // broken byte: show a placeholder and resynchronise
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            // Only the lead byte is skipped, so C3 followed by the letter A gives ?A and the good
            // letter survives.
            out.push_back(U'?');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

} // namespace engine
