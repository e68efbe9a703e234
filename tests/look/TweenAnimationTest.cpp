/*
 * Steps a world by hand and reads an object's local scale to pin down how a scale tween loops,
 * starts, stops and restarts. The parameterised part plays one tween per case to a given time and
 * compares it with the value worked out for that loop kind. The fixture part covers the triggers:
 * the first step, enabling, and an explicit StartAnimation. In both, the component is set up
 * inside a BuildScope, so its fields are in place before it can start. The tweens themselves are
 * advanced by the world's TweenManager, whose count shows whether any is left over.
 */
#include "CaseNames.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "game/look/TweenAnimation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using namespace Talvik::Animations;
using engine::LoopType;

// A loop count of -1 runs without end.
struct TweenCase {
    LoopType loop;
    int loops;
    float at;
    float expected; // x of the scale, from 1 to 3 in 1 s, linear
};
inline std::string CaseName(const TweenCase& c) { return "loop" + testnames::Number(static_cast<int>(c.loop)) + "_times_" + testnames::Number(c.loops) + "_at_" + testnames::Number(c.at); }

class TweenCurveTest : public ::testing::TestWithParam<TweenCase> {};

TEST_P(TweenCurveTest, ScaleFollowsTheLoopKind) {
    const TweenCase c = GetParam();
    engine::World world;
    engine::GameObject& bubble = world.CreateObject("Bubble");
    {
        // The scope ends before the first step, so the tween starts with the fields set here and
        // not with its defaults.
        engine::World::BuildScope scope(world);
        auto& tween = bubble.AddComponent<TweenAnimation>();
        tween.startScale = glm::vec3(1.0f);
        tween.targetScale = glm::vec3(3.0f);
        tween.loopType = c.loop;
        tween.loops = c.loops;
    }
    // Steps of a power of two add up to the case's time exactly; the tween starts on the first one.
    constexpr float kStep = 0.0625f;
    // Adding a half rounds the quotient instead of cutting it off: 1.25 s becomes 20 steps.
    for (int i = 0; i < static_cast<int>(c.at / kStep + 0.5f); ++i) world.Step(kStep);
    EXPECT_NEAR(bubble.transform().localScale().x, c.expected, 1e-4f);
}

// At 1.25 s Restart is a quarter into its second run, at 1.5, while Yoyo is a quarter of the way
// back, at 2.5. Incremental carries on from 3 and reaches 4 at 1.5 s; three such loops end at 1 +
// 3 * 2 = 7. Two Yoyo loops end where they began, and a count of zero plays once.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenCurveTest,
    ::testing::Values(TweenCase{LoopType::Restart, -1, 0.25f, 1.5f}, TweenCase{LoopType::Restart, -1, 1.25f, 1.5f},
                      TweenCase{LoopType::Yoyo, -1, 1.25f, 2.5f}, TweenCase{LoopType::Yoyo, -1, 2.25f, 1.5f},
                      TweenCase{LoopType::Incremental, -1, 1.5f, 4.0f}, TweenCase{LoopType::Restart, 1, 5.0f, 3.0f},
                      TweenCase{LoopType::Restart, 0, 5.0f, 3.0f}, TweenCase{LoopType::Yoyo, 2, 5.0f, 1.0f},
                      TweenCase{LoopType::Incremental, 3, 9.0f, 7.0f}), testnames::ByName());

class TweenRunTest : public ::testing::Test {
protected:
    engine::World world;
    engine::GameObject& object = world.CreateObject("Bubble");
    TweenAnimation* tween = nullptr;

    // With onEnable set the tween is already running when this returns; with onStart alone it
    // waits for the first step.
    void Build(bool onStart, bool onEnable, int loops) {
        engine::World::BuildScope scope(world);
        tween = &object.AddComponent<TweenAnimation>();
        tween->startScale = glm::vec3(0.5f);
        tween->targetScale = glm::vec3(1.5f);
        tween->animateOnStart = onStart;
        tween->animateOnEnable = onEnable;
        tween->loops = loops;
    }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    float ScaleX() const { return object.transform().localScale().x; }
};

TEST_F(TweenRunTest, AFiniteTweenEndsOnItsTargetAndStops) {
    Build(true, false, 2);
    // Five frames are half of a one-second loop, so the scale is midway between 0.5 and 1.5. The
    // next twenty go past the end of the second loop at 2 s.
    Frames(5);
    EXPECT_NEAR(ScaleX(), 1.0f, 1e-4f);
    EXPECT_TRUE(tween->running());
    Frames(20);
    EXPECT_NEAR(ScaleX(), 1.5f, 1e-4f);
    EXPECT_FALSE(tween->running());
    // Over: nothing runs for it any more (the world's tweens do the stepping), it stays enabled, and
    // starting again puts one tween back.
    EXPECT_EQ(world.Get<engine::TweenManager>().activeTweens(), 0);
    EXPECT_TRUE(tween->isActiveAndEnabled());
    tween->StartAnimation();
    EXPECT_EQ(world.Get<engine::TweenManager>().activeTweens(), 1);
    Frames(5);
    EXPECT_NEAR(ScaleX(), 1.0f, 1e-4f);
}

TEST_F(TweenRunTest, StartingAgainRestartsFromTheStartScale) {
    Build(true, false, -1);
    Frames(7);
    EXPECT_NEAR(ScaleX(), 1.2f, 1e-4f);
    tween->StartAnimation();
    // The start scale is applied by the call itself, before any frame has run.
    EXPECT_FLOAT_EQ(ScaleX(), 0.5f);
    Frames(2);
    EXPECT_NEAR(ScaleX(), 0.7f, 1e-4f);
}

TEST_F(TweenRunTest, DisablingKillsTheTweenAndEnablingStartsItOnlyWhenAsked) {
    Build(false, true, -1);
    EXPECT_TRUE(tween->running()); // enabled when built
    Frames(3);
    tween->SetEnabled(false);
    EXPECT_FALSE(tween->running());
    const float held = ScaleX();
    Frames(3);
    EXPECT_FLOAT_EQ(ScaleX(), held);
    // Enabling begins anew from the start scale; it does not resume from the held value.
    tween->SetEnabled(true);
    EXPECT_FLOAT_EQ(ScaleX(), 0.5f);

    // The flag is read each time the component is enabled, so changing it later still has an
    // effect.
    tween->animateOnEnable = false;
    tween->SetEnabled(false);
    tween->SetEnabled(true);
    EXPECT_FALSE(tween->running());
}

TEST_F(TweenRunTest, NothingPlaysWhenNeitherStartNorEnableAsks) {
    Build(false, false, -1);
    // A scale that is neither start nor target, so any touch by the tween would show.
    object.transform().SetLocalScale(2.0f);
    Frames(5);
    EXPECT_FALSE(tween->running());
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
}

TEST_F(TweenRunTest, AnEndlessTweenStaysExactAfterManyCycles) {
    Build(true, false, -1);
    // Set after building but before the first step, which is when a tween started by
    // animateOnStart takes its settings.
    tween->loopType = LoopType::Yoyo;
    Frames(10003, 0.1f); // 1000.3 s: an even cycle, 0.3 of the way up
    // The tolerance leaves room for the rounding of ten thousand additions of 0.1, but not for a
    // wrong direction: on the way down the value would be 1.2.
    EXPECT_NEAR(ScaleX(), 0.8f, 2e-2f);
}

} // namespace
