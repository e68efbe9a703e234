#include "CaseNames.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/look/Easing.h"
#include "game/look/TweenAnimation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using namespace Talvik::Animations;

TEST(EasingTest, EveryEaseStartsAtZeroEndsAtOneAndKeepsItsName) {
    const std::array<const char*, 14> names{"Linear",  "InSine",   "OutSine",  "InOutSine",  "InQuad",
                                            "OutQuad", "InOutQuad", "InCubic", "OutCubic",   "InOutCubic",
                                            "InBack",  "OutBack",  "InOutBack", "OutBounce"};
    for (const char* name : names) {
        const std::optional<Ease> ease = ParseEase(name);
        ASSERT_TRUE(ease.has_value()) << name;
        EXPECT_NEAR(EaseValue(*ease, 0.0f), 0.0f, 1e-5f) << name;
        EXPECT_NEAR(EaseValue(*ease, 1.0f), 1.0f, 1e-5f) << name;
        EXPECT_NEAR(EaseValue(*ease, 2.0f), 1.0f, 1e-5f) << name << " clamps past the end";
    }
    EXPECT_FALSE(ParseEase("outback").has_value());
    EXPECT_NEAR(EaseValue(Ease::InOutQuad, 0.5f), 0.5f, 1e-5f);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f); // overshoots before settling
}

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
    auto& tween = world.CreateObject("Bubble").AddComponent<TweenAnimation>();
    tween.startScale = glm::vec3(1.0f);
    tween.targetScale = glm::vec3(3.0f);
    tween.loopType = c.loop;
    tween.loops = c.loops;
    EXPECT_NEAR(tween.ScaleAt(c.at).x, c.expected, 1e-4f);
}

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
    Frames(5);
    EXPECT_NEAR(ScaleX(), 1.0f, 1e-4f);
    EXPECT_TRUE(tween->running());
    Frames(20);
    EXPECT_NEAR(ScaleX(), 1.5f, 1e-4f);
    EXPECT_FALSE(tween->running());
    // Over: out of the frame ticks, still enabled, and back in them when started again.
    EXPECT_FALSE(tween->ticking());
    EXPECT_TRUE(tween->isActiveAndEnabled());
    tween->StartAnimation();
    EXPECT_TRUE(tween->ticking());
    Frames(5);
    EXPECT_NEAR(ScaleX(), 1.0f, 1e-4f);
}

TEST_F(TweenRunTest, StartingAgainRestartsFromTheStartScale) {
    Build(true, false, -1);
    Frames(7);
    EXPECT_NEAR(ScaleX(), 1.2f, 1e-4f);
    tween->StartAnimation();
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
    tween->SetEnabled(true);
    EXPECT_FLOAT_EQ(ScaleX(), 0.5f);

    tween->animateOnEnable = false;
    tween->SetEnabled(false);
    tween->SetEnabled(true);
    EXPECT_FALSE(tween->running());
}

TEST_F(TweenRunTest, NothingPlaysWhenNeitherStartNorEnableAsks) {
    Build(false, false, -1);
    object.transform().SetLocalScale(2.0f);
    Frames(5);
    EXPECT_FALSE(tween->running());
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
}

TEST_F(TweenRunTest, AnEndlessTweenStaysExactAfterManyCycles) {
    Build(true, false, -1);
    tween->loopType = LoopType::Yoyo;
    Frames(10003, 0.1f); // 1000.3 s: an even cycle, 0.3 of the way up
    EXPECT_NEAR(ScaleX(), 0.8f, 2e-2f);
}

} // namespace
