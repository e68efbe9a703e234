#pragma once
// An offscreen framebuffer (colour + depth) to draw into instead of the window. Screenshots use it: the
// pixels of a hidden or covered window are undefined on many systems, those of a framebuffer never.
namespace engine {

class RenderTarget {
public:
    RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    // Needs a current GL context. False when the driver refuses the buffers.
    bool Init(int width, int height);
    // Draws and reads go to this target until Unbind.
    void Bind() const;
    static void Unbind();
    int width() const { return _width; }
    int height() const { return _height; }

private:
    void Release();
    unsigned _fbo = 0, _color = 0, _depth = 0;
    int _width = 0, _height = 0;
};

} // namespace engine
