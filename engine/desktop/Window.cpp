/*
 * Opens an SDL window with an OpenGL 3.3 core context and reports failure through a null result
 * plus a reason string. Open starts the SDL subsystems, sets the context attributes, tries a
 * multisampled window and then a plain one, and checks the GL version it got. The destructor
 * undoes these steps in reverse, so a return after the Window object exists needs no clean-up of
 * its own. Size queries, buffer swaps and fullscreen changes go straight to the SDL window that
 * Open stored.
 */
#include "engine/desktop/Window.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

// A variable that is set but empty counts as unset.
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && v[0] != '\0';
}

} // namespace

bool Window::DisplayAvailable() {
    return EnvSet("SDL_VIDEODRIVER") || EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY");
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& why) {
    // Rendering to a file needs no display: Mesa's EGL gives a context through the offscreen driver.
    if (options.hidden && !DisplayAvailable()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // This check comes before SDL is started, so the early return leaves nothing to shut down.
    if (!options.hidden && !DisplayAvailable()) {
        why = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        why = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER); // optional: no controller support is fine

    // SDL reads these attributes when the window and its context are created, so they have to be
    // set before the loop below.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;

    // The constructor is private, which rules out std::make_unique. From here on the destructor
    // shuts the subsystems down on each return path.
    auto window = std::unique_ptr<Window>(new Window());
    // Smoother edges where the driver offers multisampling; plain buffers otherwise.
    const int wanted = std::getenv("POND_MSAA") != nullptr ? std::atoi(std::getenv("POND_MSAA")) : options.samples;
    // The first pass asks for the wanted sample count and the second for none: 4 gives the tries
    // 4, 0. POND_MSAA overrides the option; text that is not a number becomes 0 through atoi, and
    // a negative count is raised to 0.
    for (int samples : {std::max(wanted, 0), 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        window->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           options.width, options.height, flags);
        if (window->_window == nullptr) continue;
        window->_context = SDL_GL_CreateContext(window->_window);
        // SDL_GL_CreateContext also makes the context current, so the renderer name can be read
        // here. A software renderer is turned down only while samples are requested. The window
        // goes along with its context because its pixel format was fixed at creation, and the next
        // pass needs one without multisampling.
        if (window->_context != nullptr && samples > 0) {
            const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
            const std::string renderer = name != nullptr ? name : "";
            if (renderer.find("llvmpipe") == std::string::npos && renderer.find("softpipe") == std::string::npos) break;
            SDL_GL_DeleteContext(window->_context);
            window->_context = nullptr;
            SDL_DestroyWindow(window->_window);
            window->_window = nullptr;
            continue;
        }
        if (window->_context != nullptr) break;
        SDL_DestroyWindow(window->_window);
        window->_window = nullptr;
    }
    // Failed passes reset both pointers to null, so this test sees just what the last pass left.
    // The SDL error is copied into why before the Window is destroyed, as the clean-up calls could
    // change it.
    if (window->_window == nullptr || window->_context == nullptr) {
        why = std::string("cannot create an OpenGL 3.3 core window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->_window, window->_context);
    // A hidden window has no visible tearing to prevent, so it does not wait for the display's
    // refresh.
    SDL_GL_SetSwapInterval(options.vsync && !options.hidden ? 1 : 0);
    // epoxy reports the version as 10 * major + minor, so 3.3 reads as 33.
    if (epoxy_gl_version() < 33) {
        why = "OpenGL 3.3 is not available (got " + std::to_string(epoxy_gl_version()) + ")";
        return nullptr;
    }
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    window->_glRenderer = renderer != nullptr ? renderer : "?";
    const char* driver = SDL_GetCurrentVideoDriver();
    window->_videoDriver = driver != nullptr ? driver : "?";
    // Asks GL for the sample count in effect, which can differ from the one requested.
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    Log::Info("Window " + std::to_string(window->width()) + "x" + std::to_string(window->height()) + " on " +
              window->_videoDriver + ", GL renderer: " + window->_glRenderer + ", " + std::to_string(samples) +
              "x multisampling");
    return window;
}

Window::~Window() {
    // The context goes before the window it was made for, and both before the video subsystem that
    // owns them.
    if (_context != nullptr) SDL_GL_DeleteContext(_context);
    if (_window != nullptr) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::width() const {
    int w = 0, h = 0;
    // With high-DPI allowed, the drawable can have more pixels than the window size given to SDL,
    // so GL viewports need this value.
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return h;
}

void Window::Swap() { SDL_GL_SwapWindow(_window); }

void Window::SetFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

} // namespace engine
