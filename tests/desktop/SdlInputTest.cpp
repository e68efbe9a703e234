// The SDL glue: window events reach the mapper with the right axes (window y down, joystick y up).
#include "engine/desktop/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// SDL_Event is a union whose motion and button members are laid out differently, so the position
// must go into the member that fits the type. Button events are always for the left button.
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

// SDL gives finger positions as fractions of the window, so x = 0.5 in an 800 pixel window is
// pixel 400.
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
    // 50 pixels up with a radius of 50 is full deflection, and the smaller window y becomes a
    // positive axis.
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
    // False tells the caller that the event was not used.
    EXPECT_FALSE(wasd.Handle(Key(SDL_KEYDOWN, SDLK_SPACE), 800, 600)) << "other keys are left to others";
}

TEST(SdlInput, OnlyTheFirstFingerSteers) {
    engine::SdlInput input;
    input.mapper().radius = 40.0f;
    input.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), 800, 600);
    input.Handle(Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f), 800, 600);
    // 0.05 of 800 pixels is 40, exactly the radius, so the first finger reaches full deflection.
    input.Handle(Finger(SDL_FINGERMOTION, 1, 0.55f, 0.5f), 800, 600);
    EXPECT_NEAR(input.mapper().axes().x, 1.0f, 1e-5f);
    EXPECT_EQ(input.mapper().pointerOrigin(), glm::vec2(400, 300)) << "centre from the first finger";
    // Lifting a finger that does not steer must leave the steering finger's press alone.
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
    // No key-up is sent in this test, so the focus loss alone has to clear the held key.
    input.Handle(e, 800, 600);
    EXPECT_FALSE(input.mapper().pressed());
}

// A UI with one button along the left edge (x < 100 pixels); records what reaches it.
class FakeUi : public engine::UiInputTarget {
public:
    std::vector<std::string> calls;
    // The result decides who owns the press: true keeps it for the UI, false leaves it to the
    // stick. x = 99 is taken, x = 100 is not.
    bool PointerDown(int id, glm::vec2 p) override {
        calls.push_back("down " + std::to_string(id) + " " + Pos(p));
        return p.x < 100.0f;
    }
    void PointerMove(int id, glm::vec2 p) override { calls.push_back("move " + std::to_string(id) + " " + Pos(p)); }
    void PointerUp(int id, glm::vec2 p) override { calls.push_back("up " + std::to_string(id) + " " + Pos(p)); }
    void Confirm(bool down) override { calls.push_back(down ? "confirm down" : "confirm up"); }
    // Whether the screen shown lets the steering keys move between buttons.
    bool steeringNavigates = false;
    // `steering` marks keys that could also drive the stick. A refusal returns before recording,
    // so it leaves no entry in `calls`, and the key stays free to steer.
    bool Navigate(glm::vec2 d, bool steering) override {
        if (steering && !steeringNavigates) return false;
        calls.push_back("nav " + Pos(d));
        return true;
    }
    void NavigateNext(bool backwards) override { calls.push_back(backwards ? "previous" : "next"); }

private:
    // Fractions are cut off, so 40.9 is written as 40.
    static std::string Pos(glm::vec2 p) { return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)); }
};

SDL_Event Button(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = button;
    return e;
}

TEST(SdlInputUi, APressTheUiTakesNeverSteers) {
    engine::SdlInput input;
    FakeUi ui;
    input.SetUiTarget(&ui);
    input.SetPixelScale(2.0f); // HiDPI: the UI works in drawable pixels
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 20, 30), 800, 600);
    // The pointer has left the button, 200 * 2 = 400 being past 100, yet the UI still gets the
    // move: the owner is settled at the press and kept until release.
    input.Handle(Mouse(SDL_MOUSEMOTION, 200, 30), 800, 600);
    EXPECT_FALSE(input.mapper().pressed());
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 200, 30), 800, 600);
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"down 0 40,60", "move 0 400,60", "up 0 400,60"}));
}

TEST(SdlInputUi, APressNoNodeTookSteersAndItsDragStaysWithTheStick) {
    engine::SdlInput input;
    FakeUi ui;
    input.SetUiTarget(&ui);
    // With no button held, motion goes to the UI and does not steer.
    input.Handle(Mouse(SDL_MOUSEMOTION, 300, 300), 800, 600); // hover
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 300, 300), 800, 600);
    // This passes over the button's area, but the stick owns the press, so the UI hears of neither
    // the drag nor the release.
    input.Handle(Mouse(SDL_MOUSEMOTION, 20, 300), 800, 600);
    EXPECT_TRUE(input.mapper().pressed());
    EXPECT_LT(input.mapper().axes().x, 0.0f);
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 20, 300), 800, 600);
    EXPECT_FALSE(input.mapper().pressed());
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"move 0 300,300", "down 0 300,300"}));
}

TEST(SdlInputUi, OneFingerOnAButtonWhileAnotherSteers) {
    engine::SdlInput input;
    FakeUi ui;
    input.SetUiTarget(&ui);
    // x is 0.05 * 800 = 40, inside the button. The UI sees small pointer ids instead of SDL's:
    // finger 7 arrives as 0 and finger 9 as 1.
    input.Handle(Finger(SDL_FINGERDOWN, 7, 0.05f, 0.5f), 800, 600); // on the button
    input.Handle(Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f), 800, 600);  // steers
    // From 400 to 480 pixels, a push to the right that the UI is not told about.
    input.Handle(Finger(SDL_FINGERMOTION, 9, 0.6f, 0.5f), 800, 600);
    input.Handle(Finger(SDL_FINGERMOTION, 7, 0.06f, 0.5f), 800, 600);
    EXPECT_TRUE(input.mapper().pressed());
    EXPECT_GT(input.mapper().axes().x, 0.0f);
    input.Handle(Finger(SDL_FINGERUP, 7, 0.06f, 0.5f), 800, 600);
    EXPECT_TRUE(input.mapper().pressed()) << "lifting the button finger does not stop steering";
    input.Handle(Finger(SDL_FINGERUP, 9, 0.6f, 0.5f), 800, 600);
    EXPECT_FALSE(input.mapper().pressed());
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"down 0 40,300", "down 1 400,300", "move 0 48,300", "up 0 48,300"}));
}

TEST(SdlInputUi, ConfirmAndBackFromControllerAndKeys) {
    engine::SdlInput input;
    FakeUi ui;
    input.SetUiTarget(&ui);
    input.Handle(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A), 800, 600);
    input.Handle(Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A), 800, 600);
    input.Handle(Key(SDL_KEYDOWN, SDLK_RETURN), 800, 600);
    input.Handle(Key(SDL_KEYUP, SDLK_RETURN), 800, 600);
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"confirm down", "confirm up", "confirm down", "confirm up"}));
    input.Handle(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B), 800, 600);
    // Only the press counts as a back; a counted release would make the total below 3.
    input.Handle(Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B), 800, 600);
    input.Handle(Key(SDL_KEYDOWN, SDLK_AC_BACK), 800, 600);
    EXPECT_FALSE(input.Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE), 800, 600)) << "Esc is the window's";
    EXPECT_EQ(input.TakeBackPresses(), 2);
    // Taking the presses resets the count, so each one is reported once.
    EXPECT_EQ(input.TakeBackPresses(), 0);
}

TEST(SdlInputUi, DpadAndTabMoveTheSelectionAndSteeringKeysOnlyWhereTheScreenAllows) {
    engine::SdlInput input;
    FakeUi ui;
    input.SetUiTarget(&ui);
    input.Handle(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN), 800, 600);
    input.Handle(Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_DOWN), 800, 600);
    input.Handle(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT), 800, 600);
    input.Handle(Key(SDL_KEYDOWN, SDLK_TAB), 800, 600);
    // Shift is read from the modifiers carried by the event itself, so no separate Shift key-down
    // is needed.
    SDL_Event shiftTab = Key(SDL_KEYDOWN, SDLK_TAB);
    shiftTab.key.keysym.mod = KMOD_LSHIFT;
    input.Handle(shiftTab, 800, 600);
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"nav 0,1", "nav -1,0", "next", "previous"}));

    // A screen that steers with the arrows: they reach the joystick, not the selection.
    ui.calls.clear();
    // The UI refuses this steering key, so it falls through to the mapper.
    input.Handle(Key(SDL_KEYDOWN, SDLK_RIGHT), 800, 600);
    EXPECT_GT(input.mapper().axes().x, 0.0f);
    // Lets go of the key so the joystick is centred again before the menu part.
    input.Handle(Key(SDL_KEYUP, SDLK_RIGHT), 800, 600);
    EXPECT_TRUE(ui.calls.empty());
    // A menu screen: the arrows move between its buttons and never steer.
    ui.steeringNavigates = true;
    // The UI takes the key now, so the mapper must not see it. Navigation counts y downwards,
    // which makes Up "0,-1", the opposite sign to the joystick.
    input.Handle(Key(SDL_KEYDOWN, SDLK_UP), 800, 600);
    EXPECT_FLOAT_EQ(input.mapper().axes().y, 0.0f);
    input.Handle(Key(SDL_KEYUP, SDLK_UP), 800, 600);
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"nav 0,-1"}));
}

TEST(SdlInputUi, LosingFocusReleasesWhatTheUiHeld) {
    engine::SdlInput input;
    FakeUi ui;
    input.SetUiTarget(&ui);
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 20, 30), 800, 600);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.Handle(e, 800, 600);
    // Stops the test here if the release is missing, as the next line reads the second entry.
    ASSERT_EQ(ui.calls.size(), 2u);
    // Checks only the call and the pointer id; the position of a forced release is left open.
    EXPECT_EQ(ui.calls[1].substr(0, 4), "up 0");
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 20, 30), 800, 600);
    EXPECT_EQ(ui.calls.size(), 2u) << "the late release goes nowhere";
}

} // namespace
