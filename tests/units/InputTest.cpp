// Joystick to input axes, clearing them, and the lobby's start on the first touch.
#include "engine/input/JoystickState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/ui/GameMessagesManager.h"
#include "game/units/InputControls.h"
#include "game/units/InputReset.h"
#include "game/units/JoystickGameStarter.h"
#include "game/units/JoystickHandler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Talvik;
using namespace Talvik::PondRush;

class CountingScreens : public IScreensController {
public:
    // Keeps the requests in order, so a repeated one shows up as a second entry.
    std::vector<ScreenType> shown;
    void ShowScreen(ScreenType type) override { shown.push_back(type); }
};

TEST(Input, JoystickHandlerResetsOnCreationThenCopiesEveryFrame) {
    engine::World world;
    engine::JoystickState stick;
    InputControls input;
    input.SetAxis(0.7f, 0.7f);
    {
        // The handler's start-up runs when this scope closes, and by then both pointers must be
        // set. The axes are checked before the first step, so the zeros come from start-up and not
        // from copying the stick.
        engine::World::BuildScope scope(world);
        auto& handler = world.CreateObject("joystick").AddComponent<JoystickHandler>();
        handler.joystick = &stick;
        handler.inputControls = &input;
    }
    EXPECT_EQ(input.inputX, 0.0f);
    EXPECT_EQ(input.inputY, 0.0f);
    stick.SetAxes(-0.5f, 1.0f);
    world.Step(0.016f);
    float x = 0, y = 0;
    input.GetInput(x, y);
    EXPECT_FLOAT_EQ(x, -0.5f);
    EXPECT_FLOAT_EQ(y, 1.0f);
}

TEST(Input, InputResetClearsBothAxes) {
    engine::World world;
    InputControls input;
    input.SetAxis(0.3f, -0.2f);
    InputReset* reset = nullptr;
    {
        engine::World::BuildScope scope(world);
        reset = &world.CreateObject("reset").AddComponent<InputReset>();
        reset->inputControls = &input;
    }
    // Clears the axes within the call, with no step of the world needed.
    reset->ResetControls();
    EXPECT_EQ(input.inputX, 0.0f);
    EXPECT_EQ(input.inputY, 0.0f);
}

TEST(Input, FirstTouchInTheLobbyRequestsTheMatchScreenOnce) {
    engine::World world;
    InputControls input;
    GameMessagesManager messages;
    CountingScreens screens;
    messages.SetLobbyController(&screens);
    JoystickGameStarter* made = nullptr;
    {
        engine::World::BuildScope scope(world);
        // The world owns the component; the pointer only carries it out of the scope.
        made = &world.CreateObject("lobby").AddComponent<JoystickGameStarter>();
        made->inputControls = &input;
        made->messagesManager = &messages;
    }
    JoystickGameStarter& starter = *made;

    // Idle frames with both axes at zero must not count as a touch.
    for (int i = 0; i < 3; ++i) world.Step(0.016f);
    EXPECT_TRUE(screens.shown.empty());
    // A deflection of 0.01 on one axis is enough to start, whatever its sign.
    input.SetAxis(0.0f, -0.01f);
    world.Step(0.016f);
    // A stronger input follows, but the starter has switched itself off after its first request,
    // so the list must still hold one entry.
    input.SetAxis(1.0f, 1.0f);
    world.Step(0.016f);
    world.Step(0.016f);
    EXPECT_EQ(screens.shown, std::vector<ScreenType>{ScreenType::Gameplay});
    EXPECT_FALSE(starter.enabled());
}

} // namespace
