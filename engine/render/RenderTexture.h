#pragma once
// A picture a camera draws into instead of the window (a 3D view inside a screen). Only its identity
// and size live here; the backend keeps the GPU side by id, and a UI Texture quad shows it by that id.
#include <cstdint>

namespace engine {

class RenderTexture {
public:
    RenderTexture(int width, int height);
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    // Never 0 (that means no texture) and never reused within a run.
    std::uint32_t id() const { return _id; }
    int width() const { return _width; }
    int height() const { return _height; }
    // Sizes below one pixel become one.
    void Resize(int width, int height);

private:
    std::uint32_t _id;
    int _width = 1;
    int _height = 1;
};

} // namespace engine
