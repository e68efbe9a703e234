/*
 * Gives each render texture an id from a process-wide counter that starts at 1, and raises a width
 * or height below 1 to 1.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {
namespace {

std::uint32_t NextId() {
    static std::uint32_t next = 0;
    return ++next;
}

} // namespace

RenderTexture::RenderTexture(int width, int height) : _id(NextId()) { Resize(width, height); }

void RenderTexture::Resize(int width, int height) {
    _width = std::max(width, 1);
    _height = std::max(height, 1);
}

} // namespace engine
