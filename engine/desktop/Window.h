#pragma once
// The desktop window with its OpenGL 3.3 core context. Opening never throws: when there is no display
// or no GL, Open returns nullptr and says why, so the caller can fall back to the headless runner.
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "PondRush";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    // Multisampling where the GPU offers it; software renderers skip it (it would cost each frame 4x).
    int samples = 4;
    // Render without showing anything (screenshots, tests): uses SDL's offscreen driver when no display.
    bool hidden = false;
};

class Window {
public:
    // nullptr with `why` filled when no window can be made here.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& why);
    // Whether a display server seems reachable (X11 or Wayland), or a video driver was chosen explicitly.
    static bool DisplayAvailable();

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Size of the drawable in pixels.
    int width() const;
    int height() const;
    void Swap();
    void SetFullscreen(bool fullscreen);
    SDL_Window* native() const { return _window; }
    const std::string& glRenderer() const { return _glRenderer; }
    const std::string& videoDriver() const { return _videoDriver; }

private:
    Window() = default;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    std::string _glRenderer;
    std::string _videoDriver;
};

} // namespace engine
