// The screen stack: requests, hides with and without delay, history and back navigation, busy flags.
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/profile/PlayerData.h"
#include "game/ui/GameMessagesManager.h"
#include "game/ui/ModalScreensController.h"
#include "game/ui/SingleScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Talvik;

// Drives the screen controller through the messages manager, as game code would, with screens that
// count their shows and hide starts and then run the normal behaviour. A request starts hiding the
// current screen at once and leaves the new type pending; a later tick shows it once the old
// screen is gone. The tests therefore alternate requests with frames and compare visibility,
// history and the pending type. ScreenType::Count stands for no screen throughout.
class TestScreen final : public SingleScreen {
public:
    ScreenType type = ScreenType::Lobby;
    int shows = 0;
    int startHides = 0;
    ScreenType GetScreenType() const override { return type; }
    void Show() override {
        ++shows;
        SingleScreen::Show();
    }
    void StartHide() override {
        ++startHides;
        SingleScreen::StartHide();
    }
};

// A power of two, so timers land exactly on their delays.
constexpr float kFrame = 0.0625f;

// A scene with a lobby (hide delay 0), a settings screen (hide delay 0.5 s, back navigation) and a
// match screen; the controller has run its first tick.
class ScreenStackTest : public ::testing::Test {
protected:
    ScreenStackTest() {
        {
            // The inner block closes the scope before the first step, so the controller's first
            // tick finds all of its references set.
            engine::World::BuildScope scope(world);
            lobby = &Add("Lobby", ScreenType::Lobby, 0.0f);
            settings = &Add("Settings", ScreenType::Settings, 0.5f);
            // Only this screen is given back navigation here, which the back input test relies on.
            settings->backNavigation = true;
            gameplay = &Add("Gameplay", ScreenType::Gameplay, 0.0f);
            engine::GameObject& holder = world.CreateObject("Screens");
            controller = &holder.AddComponent<ModalScreensController>();
            controller->playerData = &profile;
            controller->messagesManager = &messages;
            controller->screens = {lobby, settings, gameplay};
            controller->defaultScreen = ScreenType::Lobby;
        }
        world.Step(kFrame);
    }

    // Called while the constructor's build scope is open, so type and delay are set before the
    // screen's first tick.
    TestScreen& Add(const std::string& name, ScreenType type, float hideDelay) {
        auto& screen = world.CreateObject(name).AddComponent<TestScreen>();
        screen.type = type;
        screen.hideDelay = hideDelay;
        return screen;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // The order is fixed as lobby, settings, gameplay, so results can be compared with a literal
    // vector.
    std::vector<TestScreen*> Visible() const {
        std::vector<TestScreen*> out;
        for (TestScreen* s : {lobby, settings, gameplay})
            if (s->gameObject().activeSelf()) out.push_back(s);
        return out;
    }

    // Shared assets outlive the scene, as they do in the game: the world goes first.
    engine::MemoryStore store;
    PlayerData profile{store};
    GameMessagesManager messages;
    engine::World world;
    TestScreen* lobby = nullptr;
    TestScreen* settings = nullptr;
    TestScreen* gameplay = nullptr;
    ModalScreensController* controller = nullptr;
};

TEST_F(ScreenStackTest, FirstTickRegistersHidesEveryScreenAndShowsTheDefault) {
    EXPECT_EQ(messages.screensController(), controller);
    // Comparing the whole list proves two things at once: the lobby is shown and the other screens
    // are hidden.
    EXPECT_EQ(Visible(), std::vector<TestScreen*>{lobby});
    EXPECT_EQ(controller->history(), std::vector<ScreenType>{ScreenType::Lobby});
    EXPECT_EQ(controller->pendingScreen(), ScreenType::Count);
}

// One step of a sequence: a request (or back, or nothing) and then some frames.
struct Step {
    enum class Do { Request, Back, Debug, None } action = Do::None;
    ScreenType type = ScreenType::Count;
    // Zero frames puts the next step into the same frame, which is how two requests are made to
    // collide.
    int frames = 1;
};
struct SequenceCase {
    const char* name;
    std::vector<Step> steps;
    ScreenType current;
    std::vector<ScreenType> history;
    // Most sequences end with nothing pending; a case names a type only when a request is still
    // waiting.
    ScreenType pending = ScreenType::Count;
    // The current screen may be one that was hidden without a successor.
    bool currentVisible = true;
};

class ScreenSequenceTest : public ScreenStackTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(ScreenSequenceTest, EndsOnTheExpectedScreenAndHistory) {
    const SequenceCase& c = GetParam();
    for (const Step& s : c.steps) {
        switch (s.action) {
        case Step::Do::Request: messages.ShowSingleScreenByType(s.type); break;
        case Step::Do::Back: messages.OnSingleScreenBackButtonClick(); break;
        // Goes straight to the controller, since this action hides the current screen without
        // asking for a successor.
        case Step::Do::Debug: controller->DebugShowScreen(); break;
        case Step::Do::None: break;
        }
        Frames(s.frames);
    }
    EXPECT_EQ(controller->CurrentScreenType(), c.current);
    EXPECT_EQ(controller->history(), c.history);
    EXPECT_EQ(controller->pendingScreen(), c.pending);
    // Exactly the current screen is visible.
    std::vector<TestScreen*> visible = Visible();
    // Nothing may be visible when there is no current screen, or when the current one was hidden
    // and nothing took its place.
    if (c.current == ScreenType::Count || !c.currentVisible) {
        EXPECT_TRUE(visible.empty());
    } else {
        ASSERT_EQ(visible.size(), 1u);
        EXPECT_EQ(visible[0]->GetScreenType(), c.current);
    }
}

using D = Step::Do;
using T = ScreenType;
// Settings takes 0.5 s to hide, which is 8 frames: after 5 frames the next screen is still
// pending, after 12 it has long been shown. A request adds to the history even when it repeats the
// shown screen, and back removes the newest entry: Lobby, Gameplay, Settings becomes Lobby,
// Gameplay. While a type without a screen is pending, the old screen is already hidden and the
// current type is Count.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ScreenSequenceTest,
    ::testing::Values(
        SequenceCase{"TwoRequestsInOneFrameShowTheSecond",
                     {{D::Request, T::Gameplay, 0}, {D::Request, T::Settings, 1}},
                     T::Settings, {T::Lobby, T::Settings}},
        SequenceCase{"BackWithOnlyTheCurrentScreenShowsTheDefaultOnce",
                     {{D::Back, T::Count, 1}}, T::Lobby, {T::Lobby}},
        SequenceCase{"BackStepsToThePreviousScreen",
                     {{D::Request, T::Gameplay, 1}, {D::Request, T::Settings, 1}, {D::Back, T::Count, 12}},
                     T::Gameplay, {T::Lobby, T::Gameplay}},
        SequenceCase{"BackTwiceFromTwoScreensLandsOnTheDefault",
                     {{D::Request, T::Settings, 1}, {D::Back, T::Count, 12}, {D::Back, T::Count, 1}},
                     T::Lobby, {T::Lobby}},
        SequenceCase{"RequestingTheShownScreenShowsItAgain",
                     {{D::Request, T::Lobby, 1}}, T::Lobby, {T::Lobby, T::Lobby}},
        SequenceCase{"ATypeWithoutAScreenStaysPending",
                     {{D::Request, T::Shop, 3}}, T::Count, {T::Lobby}, T::Shop},
        SequenceCase{"AnotherRequestReplacesAPendingOne",
                     {{D::Request, T::Shop, 3}, {D::Request, T::Gameplay, 1}}, T::Gameplay, {T::Lobby, T::Gameplay}},
        SequenceCase{"DebugWithoutAScreenOnlyHides",
                     {{D::Debug, T::Count, 2}}, T::Lobby, {T::Lobby}, T::Count, false},
        SequenceCase{"ADelayedHideHoldsTheNextScreenBack",
                     {{D::Request, T::Settings, 1}, {D::Request, T::Gameplay, 5}},
                     T::Settings, {T::Lobby, T::Settings}, T::Gameplay},
        SequenceCase{"TheNextScreenFollowsTheDelayedHide",
                     {{D::Request, T::Settings, 1}, {D::Request, T::Gameplay, 12}},
                     T::Gameplay, {T::Lobby, T::Settings, T::Gameplay}}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

TEST_F(ScreenStackTest, TwoRequestsInOneFrameStartTheHideTwice) {
    messages.ShowGameplay();
    messages.ShowSettings();
    // Each request starts the hide by itself and at once, even if one has already been started in
    // this frame.
    EXPECT_EQ(lobby->startHides, 2);
    Frames(1);
    // The second request replaced the pending type before a tick could act on it, so the first
    // screen is skipped entirely.
    EXPECT_EQ(gameplay->shows, 0);
    EXPECT_EQ(settings->shows, 1);
}

TEST_F(ScreenStackTest, ZeroHideDelayHidesAtOnceAndShowsOnTheNextTick) {
    messages.ShowGameplay();
    EXPECT_FALSE(lobby->gameObject().activeSelf());
    // Hiding is immediate but showing waits for the tick, so for a moment no screen is visible.
    EXPECT_FALSE(gameplay->gameObject().activeSelf());
    Frames(1);
    EXPECT_TRUE(gameplay->gameObject().activeSelf());
}

TEST_F(ScreenStackTest, PositiveHideDelayKeepsTheScreenVisibleForItsDelay) {
    messages.ShowSettings();
    Frames(1);
    messages.ShowGameplay();
    EXPECT_TRUE(settings->HideDelayIsActive());
    // A screen on its way out is still visible but must not react to presses any more.
    EXPECT_TRUE(settings->IgnoresClicks());
    Frames(7); // 0.4375 s
    EXPECT_TRUE(settings->gameObject().activeSelf());
    EXPECT_FALSE(gameplay->gameObject().activeSelf());
    Frames(1); // 0.5 s: hidden
    EXPECT_FALSE(settings->gameObject().activeSelf());
    // The tick that hides the old screen is not relied on to show the new one; that gets a frame
    // of its own.
    Frames(1);
    EXPECT_TRUE(gameplay->gameObject().activeSelf());
}

TEST_F(ScreenStackTest, TheHideTimerNeverHidesAScreenThatIsNotHiding) {
    // The settings screen's hide timer was made at the first tick; shown before it runs out, it stays.
    messages.ShowSettings();
    // Twenty frames are 1.25 s, more than twice the hide delay, so a timer left running would have
    // fired by now.
    Frames(20);
    EXPECT_TRUE(settings->gameObject().activeSelf());
    EXPECT_EQ(controller->CurrentScreenType(), ScreenType::Settings);
}

TEST_F(ScreenStackTest, ShowClearsTheBusyFlag) {
    // Set from outside, as if a press were still being handled, and left set while the screen goes
    // away.
    lobby->SetBusy(true);
    EXPECT_TRUE(lobby->IgnoresClicks());
    messages.ShowGameplay();
    Frames(1);
    // The lobby has to leave and come back, because it is the new Show that resets the flag.
    messages.ShowSingleScreenByType(ScreenType::Lobby);
    Frames(1);
    EXPECT_FALSE(lobby->IsBusy());
}

TEST_F(ScreenStackTest, BackInputOnlyStepsBackWhereTheScreenAllowsIt) {
    messages.ShowGameplay();
    Frames(1);
    EXPECT_FALSE(messages.OnBackInput()); // the match screen keeps the match going
    // The refused input must also leave no request behind, or the match screen would be replaced
    // on the next tick.
    EXPECT_EQ(controller->pendingScreen(), ScreenType::Count);
    messages.ShowSettings();
    Frames(1);
    EXPECT_TRUE(messages.OnBackInput());
    // Twelve frames are 0.75 s: going back also waits for the 0.5 s hide of the settings screen.
    Frames(12);
    EXPECT_EQ(controller->CurrentScreenType(), ScreenType::Gameplay);
}

TEST_F(ScreenStackTest, RequestsAfterTheSceneWentAreDropped) {
    world.Destroy(controller->gameObject());
    // The destroyed controller is gone after this frame. The messages manager outlives it, so it
    // must drop its pointer, or the next request would reach a dead object.
    Frames(1);
    EXPECT_EQ(messages.screensController(), nullptr);
    messages.ShowGameplay(); // no crash, nothing to do
}

} // namespace
