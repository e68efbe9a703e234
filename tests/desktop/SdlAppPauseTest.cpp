// Focus loss and minimising the window reach the game as the application-pause event.
#include "engine/desktop/SdlAppPause.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Keeps every call in order, so a repeated pause would show up as an extra entry.
class PauseRecorder final : public engine::Component {
public:
    std::vector<bool> calls;

protected:
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

SDL_Event Window(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

TEST(SdlAppPause, FocusAndMinimiseRaiseThePauseOncePerChange) {
    engine::World world{1};
    auto& recorder = world.CreateObject("Timer").AddComponent<PauseRecorder>();
    engine::SdlAppPause pause(world);
    world.Step(0.02f);

    pause.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    // The app is already paused by the focus loss, so a second reason adds no call.
    pause.Handle(Window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_EQ(recorder.calls, (std::vector<bool>{true}));
    // Ends only the minimised state; the pause lasts until focus is back as well.
    pause.Handle(Window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(recorder.calls, (std::vector<bool>{true})) << "still without focus";
    pause.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(recorder.calls, (std::vector<bool>{true, false}));
    // Focus is held at this point, so minimising is enough to pause by itself.
    pause.Handle(Window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_EQ(recorder.calls, (std::vector<bool>{true, false, true}));
    // A move has no bearing on the pause, and false reports the event as not handled.
    EXPECT_FALSE(pause.Handle(Window(SDL_WINDOWEVENT_MOVED)));
}

} // namespace
