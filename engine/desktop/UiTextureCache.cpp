#include "engine/desktop/UiTextureCache.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace engine {

UiTextureCache::~UiTextureCache() {
    for (auto& [path, t] : _textures)
        if (t.id != 0) glDeleteTextures(1, &t.id);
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
    if (s == nullptr) {
        Log::Error("UI picture cannot be converted: " + path);
        return t;
    }
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            std::uint8_t* out = &rgba[static_cast<std::size_t>((y * s->w + x) * 4)];
            const std::uint8_t a = row[x * 4 + 3];
            for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>((row[x * 4 + c] * a + 127) / 255);
            out[3] = a;
        }
    }
    SDL_UnlockSurface(s);
    t.width = s->w;
    t.height = s->h;
    SDL_FreeSurface(s);
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

} // namespace engine
