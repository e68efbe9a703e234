/*
 * Folds focus and minimise events into two flags and pauses the world while either is set.
 */
#include "engine/desktop/SdlAppPause.h"

#include "engine/scene/World.h"

namespace engine {

bool SdlAppPause::Handle(const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: _focusLost = true; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: _focusLost = false; break;
    case SDL_WINDOWEVENT_MINIMIZED: _minimised = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: _minimised = false; break;
    default: return false;
    }
    const bool paused = _focusLost || _minimised;
    // Minimising usually takes the focus too; comparing with the last state lets the second event
    // pass without another Pause call.
    if (paused != _paused) {
        _paused = paused;
        _world->Pause(paused);
    }
    return true;
}

} // namespace engine
