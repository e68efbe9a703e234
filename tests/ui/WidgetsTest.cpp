// Shared widgets: the staggered cascade, buttons, the counting label and the coins display.
#include "CaseNames.h"
#include "engine/core/Random.h"
#include "engine/ui/UiText.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/profile/PlayerData.h"
#include "game/ui/DisplayComponents.h"
#include "game/ui/PlayerDataUI.h"
#include "game/ui/RandomObjectsAnimator.h"
#include "game/ui/ScaleButton.h"
#include "game/ui/SmoothValueLabel.h"
#include "game/ui/SpriteButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Talvik;

// Records the triggers it is given and when (in world time).
class RecordingAnimator final : public engine::Component, public ITriggerAnimator {
public:
    // Each entry pairs a trigger name with the world clock at the moment of the call, so tests can
    // subtract their own start time to get the delay.
    std::vector<std::pair<std::string, double>> triggers;
    void SetTrigger(const std::string& name) override { triggers.push_back({name, world().time().time}); }
    bool IsReady() const override { return true; }
    engine::GameObject& animatedObject() const override { return gameObject(); }
};

// Exact binary steps, so delays land on frames.
constexpr float kFrame = 0.03125f;

// A panel whose animator drives three recording elements, registered in creation order, so in
// ordered mode elements[i] is the i-th to appear.
class CascadeTest : public ::testing::Test {
protected:
    CascadeTest() {
        // Held until the constructor returns, so the panel and its elements are all built inside
        // one scope.
        engine::World::BuildScope scope(world);
        animator = &world.CreateObject("Panel").AddComponent<RandomObjectsAnimator>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& e = world.CreateObject("Element" + std::to_string(i));
            elements.push_back(&e.AddComponent<RecordingAnimator>());
            animator->AddObject(e);
        }
    }
    // 32 frames make exactly one second, because kFrame is 1/32 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }

    engine::World world;
    RandomObjectsAnimator* animator = nullptr;
    std::vector<RecordingAnimator*> elements;
};

// In ordered mode element i waits minAppearDelay + i * appearDelay. The 32 frames cover one
// second, which is past the last delay of 0.625 s.
TEST_F(CascadeTest, OrderedModeAppearsOneStepApartFromTheSmallestDelay) {
    animator->random = false;
    animator->minAppearDelay = 0.125f;
    animator->appearDelay = 0.25f;
    Frames(1);
    // Read right before Appear(), so the frame already run does not count towards the delays.
    const double start = world.time().time;
    animator->Appear();
    // An element with a delay still to run is switched off by Appear() itself and comes back on
    // with its trigger.
    for (RecordingAnimator* e : elements) EXPECT_FALSE(e->gameObject().activeSelf());
    Frames(32);
    // 0.125 + 0.25 * i, which falls on frames 4, 12 and 20 after the call.
    const double expected[] = {0.125, 0.375, 0.625};
    for (int i = 0; i < 3; ++i) {
        // An assertion rather than an expectation, because the lines below index triggers[0].
        ASSERT_EQ(elements[i]->triggers.size(), 1u) << i;
        EXPECT_EQ(elements[i]->triggers[0].first, "Appear");
        EXPECT_NEAR(elements[i]->triggers[0].second - start, expected[i], 1e-6) << i;
        EXPECT_TRUE(elements[i]->gameObject().activeSelf());
    }
    EXPECT_TRUE(animator->idle());
}

// The delays are 0, 0.5 and 1.0 s. No frame is run here, so the first element can only have been
// triggered from inside Appear().
TEST_F(CascadeTest, AZeroDelayAppearsWithinTheCallItself) {
    animator->random = false;
    animator->minAppearDelay = 0.0f;
    animator->appearDelay = 0.5f;
    animator->Appear();
    ASSERT_EQ(elements[0]->triggers.size(), 1u);
    EXPECT_TRUE(elements[0]->gameObject().activeSelf());
    EXPECT_TRUE(elements[1]->triggers.empty());
    // Counts the elements still waiting: three registered, one already shown.
    EXPECT_EQ(animator->appearCount(), 2);
}

// Leaves the random flag at its default and draws from a fixed seed, so the delays are the same on
// every run. The 40 frames last 1.25 s, well past the longest delay of 0.5 s.
TEST_F(CascadeTest, RandomDelaysStayInTheirRangeAndPlayOnce) {
    engine::Random random(9);
    animator->randomSource = &random;
    animator->minAppearDelay = 0.25f;
    animator->appearDelay = 0.5f;
    Frames(1);
    const double start = world.time().time;
    animator->Appear();
    Frames(40);
    for (RecordingAnimator* e : elements) {
        ASSERT_EQ(e->triggers.size(), 1u);
        EXPECT_GE(e->triggers[0].second - start, 0.25 - 1e-6);
        // A delay that ends between two frames is only noticed on the next one, so a trigger may
        // come up to one frame late.
        EXPECT_LE(e->triggers[0].second - start, 0.5 + kFrame);
    }
}

// With all delays at zero both cascades finish inside their calls, so no frame is needed and the
// two triggers arrive in call order.
TEST_F(CascadeTest, DisappearTriggersWithoutSwitchingOff) {
    animator->random = false;
    animator->minAppearDelay = 0.0f;
    animator->appearDelay = 0.0f;
    animator->Appear();
    animator->disappearDelay = 0.0f;
    animator->Disappear();
    for (RecordingAnimator* e : elements) {
        ASSERT_EQ(e->triggers.size(), 2u);
        EXPECT_EQ(e->triggers[1].first, "Disappear");
        // Disappear() only sends the trigger; the object stays active afterwards, unlike Appear(),
        // which also changes the active flag.
        EXPECT_TRUE(e->gameObject().activeSelf());
    }
}

// With a step of zero all three elements share one delay of 0.25 s, which is 8 frames. The second
// call comes after 4 of them and starts the wait again.
TEST_F(CascadeTest, ACallDuringACascadeRestartsEveryDelay) {
    animator->random = false;
    animator->minAppearDelay = 0.25f;
    animator->appearDelay = 0.0f;
    animator->Appear();
    Frames(4); // 0.125 s
    animator->Appear();
    Frames(4);
    // Eight frames after the first call its delays would be due, but only 0.125 s has passed since
    // the second.
    for (RecordingAnimator* e : elements) EXPECT_TRUE(e->triggers.empty());
    Frames(4);
    // One trigger and not two: the second call replaces the waits of the first instead of adding
    // to them.
    for (RecordingAnimator* e : elements) EXPECT_EQ(e->triggers.size(), 1u);
}

// The fixture has already registered all three elements, so adding one again, by component or by
// object, must leave the list at 3. A null animator is ignored as well.
TEST_F(CascadeTest, AddingAControllerTwiceAddsNothing) {
    animator->AddAnimator(elements[1]);
    animator->AddObject(elements[2]->gameObject());
    animator->AddAnimator(nullptr);
    EXPECT_EQ(animator->appearList.size(), 3u);
    animator->ResetAnimators();
    EXPECT_TRUE(animator->appearList.empty());
}

// A sprite button with one child object per state and a separate scale button. The tests call the
// pointer handlers directly, so no input or frames are involved.
class ButtonTest : public ::testing::Test {
protected:
    ButtonTest() {
        engine::World::BuildScope scope(world);
        engine::GameObject& root = world.CreateObject("Sprite");
        sprite = &root.AddComponent<SpriteButton>();
        sprite->normal = &world.CreateObject("Normal", &root.transform());
        sprite->pressed = &world.CreateObject("Pressed", &root.transform());
        sprite->disabled = &world.CreateObject("Disabled", &root.transform());
        sprite->OnPointerDownEvent = [this] { ++presses; };
        scale = &world.CreateObject("Scale").AddComponent<ScaleButton>();
    }
    // Lists the looks whose own active flag is set, each followed by a space. Two looks on at once
    // would give two words, so comparing with a single one also proves that the others are off.
    std::string Shown() const {
        std::string out;
        if (sprite->normal->activeSelf()) out += "normal ";
        if (sprite->pressed->activeSelf()) out += "pressed ";
        if (sprite->disabled->activeSelf()) out += "disabled ";
        return out;
    }

    engine::World world;
    SpriteButton* sprite = nullptr;
    ScaleButton* scale = nullptr;
    engine::PointerEventData e;
    int presses = 0;
};

// The callback fires on the press; the release only restores the look and leaves the count at 1.
TEST_F(ButtonTest, SpriteButtonActsOnPressAndShowsOneObjectPerState) {
    EXPECT_EQ(Shown(), "normal ");
    sprite->OnPointerDown(e);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(Shown(), "pressed ");
    sprite->OnPointerUp(e);
    EXPECT_EQ(Shown(), "normal ");
    EXPECT_EQ(presses, 1);
}

TEST_F(ButtonTest, ADisabledSpriteButtonIgnoresPressesUntilEnabled) {
    sprite->Enable(false);
    EXPECT_FALSE(sprite->IsEnabled());
    EXPECT_EQ(Shown(), "disabled ");
    sprite->OnPointerDown(e);
    // The release is sent too, since restoring the normal look here would make a disabled button
    // seem enabled.
    sprite->OnPointerUp(e);
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(Shown(), "disabled ");
    sprite->Enable(true);
    EXPECT_EQ(Shown(), "normal ");
    sprite->OnPointerDown(e);
    EXPECT_EQ(presses, 1);
}

// Pressed and Normal point to the same object. Switching off the look of every state other than
// the current one would hide it, so an object must stay on if the current state uses it.
TEST_F(ButtonTest, ALookSharedByTwoStatesStaysShownInBoth) {
    // A button that looks the same pressed (the lobby's price buttons).
    sprite->pressed = sprite->normal;
    // Applies the state again after the look has been swapped.
    sprite->ToggleState(Talvik::ButtonState::Normal);
    EXPECT_TRUE(sprite->normal->activeSelf());
    sprite->OnPointerDown(e);
    EXPECT_TRUE(sprite->normal->activeSelf());
    EXPECT_FALSE(sprite->disabled->activeSelf());
    sprite->Enable(false);
    EXPECT_FALSE(sprite->normal->activeSelf());
    EXPECT_TRUE(sprite->disabled->activeSelf());
}

// The look is switched off by hand while the root is inactive, so Shown() can only give "disabled
// " if the button applies its kept state again when the root comes back.
TEST_F(ButtonTest, ButtonStatesSurviveDisableAndEnable) {
    sprite->Enable(false);
    sprite->gameObject().SetActive(false);
    sprite->disabled->SetActive(false);
    sprite->gameObject().SetActive(true);
    EXPECT_EQ(Shown(), "disabled ");
}

// Disabled uses the same 0.9 scale as pressed. A release must not bring the scale back to 1 while
// the button is disabled.
TEST_F(ButtonTest, ScaleButtonPressesInAndADisabledOneKeepsThePressedScale) {
    scale->OnPointerDown(e);
    EXPECT_FLOAT_EQ(scale->transform().localScale().x, 0.9f);
    scale->OnPointerUp(e);
    EXPECT_FLOAT_EQ(scale->transform().localScale().x, 1.0f);
    scale->Enable(false);
    EXPECT_FLOAT_EQ(scale->transform().localScale().x, 0.9f);
    scale->OnPointerUp(e);
    EXPECT_FLOAT_EQ(scale->transform().localScale().x, 0.9f);
    EXPECT_EQ(scale->state(), ButtonState::Disabled);
}

// The label and its counter sit on one object and nothing here connects them, so the counter has
// to find the text by itself.
class CountingLabelTest : public ::testing::Test {
protected:
    CountingLabelTest() {
        engine::World::BuildScope scope(world);
        engine::GameObject& object = world.CreateObject("Label");
        label = &object.AddComponent<engine::UiText>();
        counter = &object.AddComponent<SmoothValueLabel>();
    }
    // Keeps every reported value in order, so a test can compare the reports with the numbers it
    // saw drawn.
    struct Listener final : SmoothValueLabel::IListener {
        std::vector<float> values;
        void OnValueChanged(float v) override { values.push_back(v); }
    };

    engine::World world;
    engine::UiText* label = nullptr;
    SmoothValueLabel* counter = nullptr;
};

// The count lasts 0.5 s, or 16 frames, and the loop runs 20 to see it end. Thirty numbers do not
// fit into so few frames, so some are skipped; the test only asks that they rise and stop at 150.
TEST_F(CountingLabelTest, CountsThroughTheIntegersAndEndsOnTheTarget) {
    counter->smoothTime = 0.5f;
    counter->SetValue(120.0f, false);
    EXPECT_EQ(label->text, "120");
    Listener listener;
    counter->SetListener(&listener);
    counter->SetValue(150.0f, true);
    EXPECT_EQ(label->text, "120"); // nothing redrawn yet
    std::vector<int> shown;
    for (int i = 0; i < 20; ++i) {
        world.Step(kFrame);
        const int n = std::stoi(label->text);
        // Stores a number only when it differs from the last one, so frames after the end add
        // nothing.
        if (shown.empty() || shown.back() != n) shown.push_back(n);
    }
    EXPECT_EQ(label->text, "150");
    EXPECT_FALSE(counter->counting());
    // Rising step by step, each number drawn once.
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i], shown[i - 1]);
    // The listener was set after the first SetValue, so it misses 120. From there on it gets one
    // report per number drawn and none once the count has ended.
    EXPECT_EQ(listener.values.size(), shown.size());
    EXPECT_FLOAT_EQ(listener.values.back(), 150.0f);
}

struct FormatCase {
    float value;
    const char* text;
};
// The name depends on the value alone, and gtest wants unique names within a suite, so no two
// cases may share a value.
inline std::string CaseName(const FormatCase& c) { return "value_" + testnames::Number(c.value); }

// WithParamInterface adds the parameter to a fixture that is already a plain test class.
class CountingLabelFormatTest : public CountingLabelTest, public ::testing::WithParamInterface<FormatCase> {};

// The rounded value replaces {0} and the rest of the format is kept as it is.
TEST_P(CountingLabelFormatTest, RoundsHalvesToEvenThroughTheFormat) {
    counter->SetFormatString("{0}%");
    counter->SetValue(GetParam().value, false);
    EXPECT_EQ(label->text, GetParam().text);
}

// 42.5 and 0.5 would give 43 and 1 if halves went away from zero, and 43.5 would give 43 if the
// fraction were cut off. These halves are exact in a float, so they are true ties.
INSTANTIATE_TEST_SUITE_P(Values, CountingLabelFormatTest,
                         ::testing::Values(FormatCase{41.6f, "42%"}, FormatCase{42.5f, "42%"}, FormatCase{43.5f, "44%"},
                                           FormatCase{0.5f, "0%"}, FormatCase{-1.5f, "-2%"}), testnames::ByName());

// Setting 7 cancels the running count to 100. The 20 further frames would show a leftover count
// overwriting the text.
TEST_F(CountingLabelTest, SettingWithoutAnimationStopsACount) {
    counter->SetValue(0.0f, false);
    counter->SetValue(100.0f, true);
    world.Step(kFrame);
    counter->SetValue(7.0f, false);
    EXPECT_FALSE(counter->counting());
    EXPECT_EQ(label->text, "7");
    for (int i = 0; i < 20; ++i) world.Step(kFrame);
    EXPECT_EQ(label->text, "7");
}

// The coins are added before the display exists, so ShowCurrencies(false) has to read 120 from the
// profile. It writes the text without a frame and without a bounce, as the single trigger after
// the next change shows.
TEST(CoinsDisplayTest, CountsToTheNewCoinsAndBouncesOncePerChange) {
    engine::World world;
    engine::MemoryStore store;
    PlayerData profile{store};
    profile.AddCoins(120, true);
    PlayerDataUI* coins = nullptr;
    SmoothValueLabel* counter = nullptr;
    RecordingAnimator* bounce = nullptr;
    engine::UiText* label = nullptr;
    {
        engine::World::BuildScope scope(world);
        engine::GameObject& object = world.CreateObject("Coins");
        coins = &object.AddComponent<PlayerDataUI>();
        label = &object.AddComponent<engine::UiText>();
        counter = &object.AddComponent<SmoothValueLabel>();
        bounce = &object.AddComponent<RecordingAnimator>();
        coins->coinsLabel = counter;
        coins->coinsObject = &object;
        coins->coinsAnimator = bounce;
        coins->playerData = &profile;
    }
    coins->ShowCurrencies(false);
    EXPECT_EQ(label->text, "120");
    profile.AddCoins(30, true);
    // The bounce is sent from inside AddCoins, while the number needs the frames below to reach
    // 150.
    ASSERT_EQ(bounce->triggers.size(), 1u);
    EXPECT_EQ(bounce->triggers[0].first, "Bounce");
    for (int i = 0; i < 20; ++i) world.Step(kFrame);
    EXPECT_EQ(label->text, "150");
    profile.AddCoins(5, true);
    EXPECT_EQ(bounce->triggers.size(), 2u);
    // The profile outlives the display, so the display must unsubscribe when it is destroyed, or
    // the next change would call into a dead object.
    world.DestroyImmediate(coins->gameObject());
    profile.AddCoins(5, true); // no listener left behind
}

// Heights 5, 9, 9, 1 give the order c1, c2, c0, c3. The two at 9 keep their creation order, which
// needs a stable sort.
TEST(UIYSorterTest, OrdersChildrenHighestFirstKeepingTiesInOrder) {
    engine::World world;
    engine::GameObject* parent = nullptr;
    std::vector<engine::GameObject*> children;
    {
        engine::World::BuildScope scope(world);
        parent = &world.CreateObject("List");
        parent->AddComponent<UIYSorter>();
        const float heights[] = {5.0f, 9.0f, 9.0f, 1.0f};
        for (int i = 0; i < 4; ++i) {
            engine::GameObject& c = world.CreateObject("c" + std::to_string(i), &parent->transform());
            c.transform().SetPosition({0.0f, heights[i], 0.0f});
            children.push_back(&c);
        }
    }
    // The sorting happens during a frame, so one step has to run before the order is read.
    world.Step(0.02f);
    const auto& order = parent->transform().children();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(&order[0]->gameObject(), children[1]);
    EXPECT_EQ(&order[1]->gameObject(), children[2]);
    EXPECT_EQ(&order[2]->gameObject(), children[0]);
    EXPECT_EQ(&order[3]->gameObject(), children[3]);
}

// The first frame alone gives 1 / 0.03125 = 32. The next eight last 0.5 s and give 8 / 0.5 = 16;
// with the first frame counted in, the average would be about 16.9.
TEST(FPSCounterTest, WritesOnTheFirstFrameThenTheAverageOfEachInterval) {
    engine::World world;
    FPSCounter* counter = nullptr;
    engine::UiText* label = nullptr;
    {
        engine::World::BuildScope scope(world);
        engine::GameObject& object = world.CreateObject("Fps");
        label = &object.AddComponent<engine::UiText>();
        counter = &object.AddComponent<FPSCounter>();
        counter->fpsLabel = label;
    }
    world.Step(0.03125f); // 32 fps
    EXPECT_EQ(label->text, "32");
    for (int i = 0; i < 8; ++i) world.Step(0.0625f); // 16 fps for 0.5 s
    EXPECT_EQ(label->text, "16");
}

} // namespace
