// The SDL glue: window events reach the mapper with the right axes (window y down, joystick y up).
#include "engine/desktop/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(SdlInput, MouseDragUpwardsPushesTheStickUp) {
    engine::SdlInput input;
    input.mapper().radius = 50.0f;
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 300, 300), 800, 600);
    input.Handle(Mouse(SDL_MOUSEMOTION, 300, 250), 800, 600);
    EXPECT_NEAR(input.mapper().axes().y, 1.0f, 1e-5f);
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 300, 250), 800, 600);
    EXPECT_FALSE(input.mapper().pressed());
}

TEST(SdlInput, WasdAndArrowsAreTheSameKeys) {
    engine::SdlInput wasd, arrows;
    wasd.Handle(Key(SDL_KEYDOWN, SDLK_d), 800, 600);
    wasd.Handle(Key(SDL_KEYDOWN, SDLK_w), 800, 600);
    arrows.Handle(Key(SDL_KEYDOWN, SDLK_RIGHT), 800, 600);
    arrows.Handle(Key(SDL_KEYDOWN, SDLK_UP), 800, 600);
    EXPECT_EQ(wasd.mapper().axes(), arrows.mapper().axes());
    EXPECT_GT(wasd.mapper().axes().x, 0.0f);
    EXPECT_GT(wasd.mapper().axes().y, 0.0f);
    wasd.Handle(Key(SDL_KEYUP, SDLK_d), 800, 600);
    wasd.Handle(Key(SDL_KEYUP, SDLK_w), 800, 600);
    EXPECT_FALSE(wasd.mapper().pressed());
    EXPECT_FALSE(wasd.Handle(Key(SDL_KEYDOWN, SDLK_SPACE), 800, 600)) << "other keys are left to others";
}

TEST(SdlInput, OnlyTheFirstFingerSteers) {
    engine::SdlInput input;
    input.mapper().radius = 40.0f;
    input.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), 800, 600);
    input.Handle(Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f), 800, 600);
    input.Handle(Finger(SDL_FINGERMOTION, 1, 0.55f, 0.5f), 800, 600);
    EXPECT_NEAR(input.mapper().axes().x, 1.0f, 1e-5f);
    EXPECT_EQ(input.mapper().pointerOrigin(), glm::vec2(400, 300)) << "centre from the first finger";
    input.Handle(Finger(SDL_FINGERUP, 2, 0.1f, 0.1f), 800, 600);
    EXPECT_TRUE(input.mapper().pressed());
    input.Handle(Finger(SDL_FINGERUP, 1, 0.55f, 0.5f), 800, 600);
    EXPECT_FALSE(input.mapper().pressed());
}

TEST(SdlInput, LosingFocusReleasesEverything) {
    engine::SdlInput input;
    input.Handle(Key(SDL_KEYDOWN, SDLK_LEFT), 800, 600);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.Handle(e, 800, 600);
    EXPECT_FALSE(input.mapper().pressed());
}

} // namespace
