#pragma once
// Turns the window's focus and minimise events into the world's application-pause event: paused while
// the window is minimised or has lost the focus, resumed when neither holds; raised only on a change.
#include <SDL.h>

namespace engine {

class World;

class SdlAppPause {
public:
    explicit SdlAppPause(World& world) : _world(&world) {}

    // True when the event was a window event this tracker cares about.
    bool Handle(const SDL_Event& event);
    bool paused() const { return _paused; }

private:
    World* _world;
    bool _focusLost = false;
    bool _minimised = false;
    bool _paused = false;
};

} // namespace engine
