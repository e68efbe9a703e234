/*
 * Steps a world in fixed slices of time and compares the animator's state, transform and bound
 * values with figures worked out by hand. JSON text is parsed into an animation library, a
 * controller from it goes to an animator, parameters are set, and the next step takes a transition
 * and writes the tracks. The step that enters a state leaves its clip at time zero, so progress
 * counts from the step after. Other tests give the loader broken JSON and expect a logged error
 * plus a controller that still works, or load the shipped content.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::AnimationLibrary;
using engine::Animator;
using engine::ContentFile;

// A pop-up's controller with every kind of parameter, and the clips it plays.
constexpr const char* kClips = R"({"clips": {
  "Appear": {"tracks": [{"property": "scale", "from": 0, "duration": 0.5, "ease": "Linear"},
                        {"property": "opacity", "from": 0, "duration": 0.5, "ease": "Linear"}]},
  "Bounce": {"tracks": [{"property": "scale", "to": 2, "duration": 0.25, "ease": "Linear", "loops": 2, "loopType": "Yoyo"}]},
  "Slide": {"tracks": [{"property": "position", "from": [0, -10, 0], "to": [0, 0, 0], "relative": true, "delay": 0.25, "duration": 0.5}]},
  "Spin": {"loop": true, "tracks": [{"property": "rotation", "from": [0, 0, 0], "to": [0, 90, 0], "duration": 1}]}
}})";
// Idle leads to Slide, Slide to Spin and Spin back to Idle, while Appear and Bounce can be entered
// from anywhere. The word speed has two roles here: a float parameter that gates Slide to Spin,
// and a playback factor of 2 on the Spin state.
constexpr const char* kControllers = R"({"controllers": {
  "Popup": {
    "parameters": {"Appear": "trigger", "Bounce": "trigger", "open": "bool", "level": "int",
                   "speed": {"type": "float", "default": 0.5}},
    "entry": "Idle",
    "states": [{"name": "Idle"}, {"name": "Appear", "clip": "Appear"}, {"name": "Bounce", "clip": "Bounce"},
               {"name": "Slide", "clip": "Slide"}, {"name": "Spin", "clip": "Spin", "speed": 2}],
    "transitions": [
      {"from": "Any", "to": "Appear", "when": [{"param": "Appear"}]},
      {"from": "Any", "to": "Bounce", "when": [{"param": "Bounce"}], "canTransitionToSelf": false},
      {"from": "Appear", "to": "Idle", "exitTime": 1},
      {"from": "Idle", "to": "Slide", "when": [{"param": "open", "is": true}, {"param": "level", "greater": 2}]},
      {"from": "Slide", "to": "Spin", "when": [{"param": "speed", "greater": 1}]},
      {"from": "Spin", "to": "Idle", "when": [{"param": "level", "equals": 0}]}
    ]}
}})";

// The text comes from the constants above, so no file is read; the paths only name the source in
// error messages.
AnimationLibrary Library() {
    const ContentFile clips = ContentFile::Parse(kClips, "anim/clips.json");
    const ContentFile controllers = ContentFile::Parse(kControllers, "anim/controllers.json");
    return AnimationLibrary::FromJson(clips.root(), controllers.root());
}

// Members are initialised in the order they are declared, so world has to stay above object, which
// refers to something created in it.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Controller and binding are set inside the build scope, so it closes on a configured
        // animator; the first test then finds it in Idle without calling Reset.
        engine::World::BuildScope scope(world);
        animator = &object.AddComponent<Animator>();
        animator->controller = library.Controller("Popup");
        // The Appear clip gives opacity no end value, so the track runs from 0 to the 1 this field
        // holds at rest.
        animator->BindFloat("opacity", [this] { return opacity; }, [this](float o) { opacity = o; });
    }
    // Frames of a power of two, so they add up exactly.
    void Frames(int n) {
        // One frame is 1/16 s, so 4 frames make 0.25 s and 8 make 0.5 s.
        for (int i = 0; i < n; ++i) world.Step(0.0625f);
    }
    float Scale() const { return object.transform().localScale().x; }

    AnimationLibrary library = Library();
    engine::World world;
    engine::GameObject& object = world.CreateObject("popup");
    Animator* animator = nullptr;
    float opacity = 1.0f;
};

TEST_F(AnimatorTest, ATriggerPlaysItsStateOnceAndTheExitTimeLeadsBack) {
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_TRUE(animator->IsReady());
    animator->SetTrigger("Appear");
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Appear");
    EXPECT_EQ(Scale(), 0.0f) << "a new state starts at its beginning";
    EXPECT_EQ(opacity, 0.0f);
    // Four frames after the entering one are 0.25 s of a 0.5 s clip: halfway.
    Frames(4);
    EXPECT_NEAR(Scale(), 0.5f, 1e-5f) << "up to the rest scale";
    EXPECT_NEAR(opacity, 0.5f, 1e-5f) << "the bound float follows its track";
    // Now 8 frames, 0.5 s, have played: exit time 1 is reached and the same frame already shows
    // Idle.
    Frames(4);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_EQ(Scale(), 1.0f);
    Frames(2);
    EXPECT_EQ(animator->CurrentState(), "Idle") << "the trigger was used up";

    animator->SetTrigger("Appear");
    // This gets the clip to 0.125 s, a scale of 0.25, so the 0 below can only come from a restart.
    Frames(3);
    animator->SetTrigger("Appear"); // from any state, the state itself restarts
    Frames(1);
    EXPECT_EQ(Scale(), 0.0f);
}

TEST_F(AnimatorTest, AStateThatMayNotRestartItselfKeepsItsTriggerAndAnEndedClipLetsGo) {
    animator->SetTrigger("Bounce");
    // One entering frame plus 0.0625 s of a 0.25 s loop: a quarter of the way from 1 to 2.
    Frames(2);
    EXPECT_NEAR(Scale(), 1.25f, 1e-5f);
    animator->SetTrigger("Bounce");
    // Frame 9 is 0.5 s into the clip, the end of both loops. Had the second trigger restarted it
    // on frame 3, only 0.375 s would have played and the scale would be 1.5.
    Frames(7);
    EXPECT_NEAR(Scale(), 1.0f, 1e-5f) << "yoyo back to where it started";
    object.transform().SetLocalScale(3.0f);
    Frames(2);
    EXPECT_EQ(Scale(), 3.0f) << "a clip that has ended no longer writes";
    EXPECT_EQ(animator->CurrentState(), "Bounce");
}

struct ConditionCase {
    bool open;
    int level;
    float speed;
    const char* state;
};

class AnimatorConditionTest : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimatorConditionTest, EveryConditionOfATransitionMustHold) {
    const ConditionCase& c = GetParam();
    animator->SetBool("open", c.open);
    animator->SetInteger("level", c.level);
    animator->SetFloat("speed", c.speed);
    // Reaching Spin needs both frames: Idle to Slide, then Slide to Spin.
    Frames(2); // one transition a frame
    EXPECT_EQ(animator->CurrentState(), c.state);
}

// The first two rows each fail one condition of Idle to Slide: open is false, or level is 2 where
// greater than 2 is strict. The third stops in Slide because speed 0 is not above 1.
INSTANTIATE_TEST_SUITE_P(Conditions, AnimatorConditionTest,
                         ::testing::Values(ConditionCase{false, 5, 0.0f, "Idle"}, ConditionCase{true, 2, 0.0f, "Idle"},
                                           ConditionCase{true, 3, 0.0f, "Slide"}, ConditionCase{true, 3, 1.5f, "Spin"}));

TEST_F(AnimatorTest, ResetGoesBackToTheEntryStateWithDefaultParameters) {
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.5f);
    animator->SetBool("open", true);
    animator->SetInteger("level", 4);
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Slide");
    animator->Reset();
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_FALSE(animator->GetBool("open"));
    EXPECT_EQ(animator->GetInteger("level"), 0);
    // Disabling and enabling again starts over the same way.
    animator->SetBool("open", true);
    // These values would lead to Slide on the next frame, as they did above, so staying in Idle
    // shows that the parameters were reset too.
    animator->SetInteger("level", 4);
    object.SetActive(false);
    object.SetActive(true);
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, RelativeTracksWaitForTheirDelayAndSpeedScalesTime) {
    // With the object at the origin, the relative values -10 to 0 can be read as plain positions.
    object.transform().SetLocalPosition(glm::vec3(0.0f));
    animator->SetBool("open", true);
    animator->SetInteger("level", 3);
    Frames(1);
    ASSERT_EQ(animator->CurrentState(), "Slide");
    EXPECT_EQ(object.transform().localPosition().y, -10.0f) << "an authored start shows during the delay";
    // 0.5 s have passed, of which 0.25 s were delay, so the track is halfway through its 0.5 s.
    Frames(8);
    EXPECT_NEAR(object.transform().localPosition().y, -5.0f, 1e-4f) << "ease out-quad is not the default: linear";
    animator->SetFloat("speed", 2.0f);
    Frames(1);
    ASSERT_EQ(animator->CurrentState(), "Spin");
    // This is the animator's own playback factor, not the "speed" parameter set above. One frame
    // gives 0.0625 * 2 * 2 = 0.25 s of the 1 s clip, so 90 degrees * 0.25 = 22.5.
    animator->speed = 2.0f; // with the state's own 2: four times as fast
    Frames(1);
    EXPECT_NEAR(object.transform().localEulerAngles().y, 22.5f, 1e-3f);
    EXPECT_NEAR(animator->NormalizedTime(), 0.25f, 1e-5f);
}

TEST_F(AnimatorTest, UnknownParametersAreReportedOnceAndChangeNothing) {
    engine::LogCapture log;
    animator->SetTrigger("Vanish");
    animator->SetTrigger("Vanish");
    animator->SetBool("level", true); // an int, not a bool
    // One warning for both uses of "Vanish" and one for the wrong type of "level".
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains("Vanish"));
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Idle");
}

TEST(AnimatorTimeTest, PlaysInUnscaledTimeWhenAsked) {
    AnimationLibrary library = Library();
    engine::World world;
    world.time().timeScale = 0.0f;
    engine::GameObject& a = world.CreateObject("a");
    engine::GameObject& b = world.CreateObject("b");
    for (engine::GameObject* o : {&a, &b}) {
        auto& animator = o->AddComponent<Animator>();
        animator.controller = library.Controller("Popup");
        animator.unscaledTime = o == &b;
        // Reset puts parameters back to their defaults, so it comes before the trigger.
        animator.Reset();
        animator.SetTrigger("Appear");
    }
    for (int i = 0; i < 5; ++i) world.Step(0.0625f);
    // With time stopped, a still takes the transition and shows the clip's first value, but gets
    // no further. Its neighbour b plays 4 * 0.0625 = 0.25 s.
    EXPECT_EQ(a.transform().localScale().x, 0.0f);
    EXPECT_NEAR(b.transform().localScale().x, 0.5f, 1e-5f);
}

// clips is a whole file, but controller is only the body that the test wraps under the name
// "Broken"; message is a part of the expected error.
struct BadContent {
    const char* what;
    const char* clips;
    const char* controller;
    const char* message;
};

class AnimationContentErrorTest : public ::testing::TestWithParam<BadContent> {};

TEST_P(AnimationContentErrorTest, IsReportedWithFileAndFieldAndFallsBackToAnEmptyOne) {
    const BadContent& c = GetParam();
    engine::LogCapture log;
    const ContentFile clips = ContentFile::Parse(c.clips, "anim/clips.json");
    const ContentFile controllers =
        ContentFile::Parse(std::string(R"({"controllers": {"Broken": )") + c.controller + "}}", "anim/controllers.json");
    const AnimationLibrary library = AnimationLibrary::FromJson(clips.root(), controllers.root());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message)) << c.what;
    ASSERT_TRUE(library.HasController("Broken")) << c.what;
    const auto broken = library.Controller("Broken");
    ASSERT_FALSE(broken->states.empty());

    // An animator on a fallback plays nothing and survives every call.
    engine::World world;
    auto& animator = world.CreateObject("o").AddComponent<Animator>();
    animator.controller = broken;
    animator.SetTrigger("Appear");
    world.Step(0.1f);
    // Where the controller is at fault and state A names the valid clip, playing it would have set
    // the scale to 0 at once.
    EXPECT_EQ(world.Roots()[0]->localScale(), glm::vec3(1.0f));
}

// Valid clips, so that an error in a case using them has to come from the controller.
constexpr const char* kOkClips = R"({"clips": {"Appear": {"tracks": [{"property": "scale", "from": 0, "duration": 0.3}]}}})";

// The first three cases break the clips, the others the controller. Messages contain the path of
// the field, so renaming a field or changing an index changes the expected text.
INSTANTIATE_TEST_SUITE_P(
    Errors, AnimationContentErrorTest,
    ::testing::Values(
        BadContent{"unknown ease", R"({"clips": {"Appear": {"tracks": [{"property": "scale", "ease": "OutBak"}]}}})",
                   R"({"states": [{"name": "A", "clip": "Appear"}]})", "clips.json: field 'clips.Appear.tracks[0].ease'"},
        BadContent{"position as a number", R"({"clips": {"Appear": {"tracks": [{"property": "position", "to": 3}]}}})",
                   R"({"states": [{"name": "A", "clip": "Appear"}]})", "field 'clips.Appear.tracks[0].to'"},
        BadContent{"endless track without duration",
                   R"({"clips": {"Appear": {"tracks": [{"property": "scale", "loops": -1}]}}})",
                   R"({"states": [{"name": "A", "clip": "Appear"}]})", "tracks[0].duration"},
        BadContent{"unknown clip", kOkClips, R"({"states": [{"name": "A", "clip": "Nope"}]})",
                   "controllers.json: field 'controllers.Broken.states[0].clip'"},
        BadContent{"no states", kOkClips, R"({"states": []})", "controllers.Broken.states"},
        BadContent{"unknown parameter", kOkClips,
                   R"({"states": [{"name": "A", "clip": "Appear"}], "transitions": [{"to": "A", "when": [{"param": "Go"}]}]})",
                   "transitions[0].when[0].param"},
        BadContent{"bool compared as an int", kOkClips,
                   R"({"parameters": {"on": "bool"}, "states": [{"name": "A"}], "transitions": [{"to": "A", "when": [{"param": "on", "greater": 1}]}]})",
                   "a bool condition takes 'is'"},
        BadContent{"a transition that can never fire", kOkClips,
                   R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
                   "needs a condition"},
        BadContent{"unknown parameter type", kOkClips,
                   R"({"parameters": {"x": "vector"}, "states": [{"name": "A"}]})", "controllers.Broken.parameters.x"},
        BadContent{"unknown entry", kOkClips, R"({"entry": "B", "states": [{"name": "A"}]})",
                   "controllers.Broken.entry"}));

TEST(AnimationLibraryTest, TheShippedContentLoadsCleanly) {
    engine::LogCapture log;
    const AnimationLibrary library = AnimationLibrary::Load();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    for (const char* name : {"UiElement", "Fader", "Breathing", "UnitBody"}) EXPECT_TRUE(library.HasController(name)) << name;
    const auto appear = library.clips().at("Appear");
    EXPECT_FLOAT_EQ(appear->Length(), 0.3f);
    EXPECT_EQ(appear->tracks[0].ease, engine::Ease::OutBack);
    EXPECT_FALSE(library.HasController("Nope"));
    // A fresh capture keeps the error of the failed lookup apart from the load, which must log
    // none.
    engine::LogCapture unknown;
    // An unknown name yields a one-state fallback, not null, so callers can use the result
    // directly.
    EXPECT_EQ(library.Controller("Nope")->states.size(), 1u);
    EXPECT_TRUE(unknown.Contains(engine::LogLevel::Error, "Nope"));
}

TEST(AnimationLibraryTest, AMissingFolderLoadsEmptyWithAnError) {
    engine::LogCapture log;
    const AnimationLibrary library = AnimationLibrary::Load("no_such_folder");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no_such_folder/clips.json"));
    EXPECT_TRUE(library.clips().empty());
}

} // namespace

#include "engine/ui/CanvasGroup.h"

namespace {

TEST(AnimatorOpacityTest, OpacityReachesTheObjectsCanvasGroup) {
    AnimationLibrary library = Library();
    engine::World world;
    engine::GameObject& panel = world.CreateObject("panel");
    Animator* animator = nullptr;
    {
        // The group gets its alpha before the scope closes, so 0.8 is in place when the trigger
        // starts the clip.
        engine::World::BuildScope scope(world);
        auto& group = panel.AddComponent<engine::CanvasGroup>();
        group.alpha = 0.8f; // the rest value the clip ends on
        animator = &panel.AddComponent<Animator>();
        animator->controller = library.Controller("Popup");
    }
    animator->SetTrigger("Appear");
    world.Step(0.0625f);
    EXPECT_EQ(panel.GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
    // Halfway through the 0.5 s clip, opacity is half of the rest value: 0.8 * 0.5 = 0.4. No
    // BindFloat is needed here.
    for (int i = 0; i < 4; ++i) world.Step(0.0625f);
    EXPECT_NEAR(panel.GetComponent<engine::CanvasGroup>()->alpha, 0.4f, 1e-5f);
}

} // namespace
