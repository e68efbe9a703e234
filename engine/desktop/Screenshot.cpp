#include "engine/desktop/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

bool SavePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height, std::string& why) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        why = "no image to write";
        return false;
    }
    // The surface only borrows the pixels; IMG_SavePNG does not modify them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (surface == nullptr) {
        why = SDL_GetError();
        return false;
    }
    // The frame is opaque; alpha left over from blending must not punch holes into the file.
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) why = IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace engine
