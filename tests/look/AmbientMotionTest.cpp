/*
 * Steps worlds through time and compares what the motion components did to a transform or a
 * material with values worked out by hand. Most cases share a fixture with one world, one prop and
 * a frame counter: they set up a component, advance to a point in time and read the pose or colour
 * back. The figure-eight formulas are also checked directly, without a world. Fields are set
 * before the first step.
 */
#include "engine/core/Curve.h"
#include "engine/render/Material.h"
#include "engine/render/Unseen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/look/BernoulliLemniscateAnimation.h"
#include "game/look/CurvedRotationAnimation.h"
#include "game/look/SimpleRotationAnimation.h"
#include "game/look/SinColorAnimation.h"
#include "game/look/SinRotationAnimation.h"
#include "game/look/TweenRotate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Talvik::Animations;

constexpr float kPi = 3.14159265358979f;

// Euler angle read back in [0, 360) as a signed angle.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

class MotionTest : public ::testing::Test {
protected:
    engine::World world{21};
    // Created from the world, so it has to stay declared after it.
    engine::GameObject& object = world.CreateObject("Prop");

    // Frames of 0.05 s up to the given time since the start of the test.
    void RunTo(float seconds) {
        // Rounded, because a quotient that lands just under a whole number would otherwise lose a
        // frame.
        const int frames = static_cast<int>(std::lround(seconds / 0.05f));
        // The counter is kept between calls, so times are absolute: RunTo(1.0f) and then
        // RunTo(3.0f) runs 20 frames and then 40 more. A time already reached runs none.
        for (; _frames < frames; ++_frames) world.Step(0.05f);
    }

private:
    // Counts only the frames run by RunTo, not direct calls to world.Step.
    int _frames = 0;
};

TEST_F(MotionTest, SinSwayGoesBetweenMinusAndPlusAmplitudeInOnePeriod) {
    auto& sway = object.AddComponent<SinRotationAnimation>();
    sway.amplitude = {0.0f, 0.0f, 10.0f};
    sway.speed = 0.5f;
    // A random start would shift the phase and make the expected angles below wrong.
    sway.randomizeStartTime = false;
    // Half a cycle per second makes a period of 2 s: at 0.5 s a quarter is done, sin is 1 and z is
    // 10. The swing to -10 is read back as 350, which Signed turns into -10.
    const std::vector<std::pair<float, float>> expected{{0.5f, 10.0f}, {1.0f, 0.0f}, {1.5f, -10.0f}, {2.0f, 0.0f},
                                                        {2.5f, 10.0f}};
    for (const auto& [at, z] : expected) {
        RunTo(at);
        EXPECT_NEAR(Signed(object.transform().localEulerAngles().z), z, 0.02f) << "at " << at;
        EXPECT_NEAR(Signed(object.transform().localEulerAngles().x), 0.0f, 0.02f);
    }
}

TEST(SinStartTest, RandomStartPhasesStayInTheCycleAndRepeatForASeed) {
    auto phases = [](std::uint64_t seed) {
        engine::World world(seed);
        std::vector<SinRotationAnimation*> sways;
        for (int i = 0; i < 8; ++i) sways.push_back(&world.CreateObject("Prop").AddComponent<SinRotationAnimation>());
        // A step of no length starts the components without moving them on, so currentTime still
        // shows the start phase.
        world.Step(0.0f);
        std::vector<float> out;
        for (auto* s : sways) out.push_back(s->currentTime());
        return out;
    };
    const std::vector<float> first = phases(4);
    for (float p : first) {
        EXPECT_GE(p, 0.0f);
        EXPECT_LE(p, 1.0f);
    }
    // The props must not all share one phase, or they would sway in step.
    EXPECT_NE(first.front(), first.back());
    // A second world with the same seed and the same order of creation has to give exactly the
    // same numbers.
    EXPECT_EQ(first, phases(4));
}

TEST_F(MotionTest, ColourPulseMovesBetweenItsTwoColours) {
    engine::Material material("pulse", glm::vec4(1.0f), engine::ShaderKind::Unlit);
    auto& pulse = object.AddComponent<SinColorAnimation>();
    pulse.minColor = {0.0f, 0.0f, 0.0f, 1.0f};
    pulse.maxColor = {1.0f, 0.5f, 0.0f, 1.0f};
    pulse.randomizeStartTime = false;
    // The pulse writes to the material through this pointer; the local material outlives all the
    // steps taken below.
    pulse.sprite = &material;
    // One cycle per second around the middle of both colours: the maximum at a quarter, the middle
    // (0.5, 0.25, 0) at a half, the minimum at three quarters, and the maximum again one cycle
    // later at 1.25.
    const std::vector<std::pair<float, glm::vec4>> expected{{0.25f, pulse.maxColor},
                                                            {0.5f, {0.5f, 0.25f, 0.0f, 1.0f}},
                                                            {0.75f, pulse.minColor},
                                                            {1.25f, pulse.maxColor}};
    for (const auto& [at, colour] : expected) {
        RunTo(at);
        const glm::vec4 c = material.GetColor("_Color");
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(c[i], colour[i], 1e-3f) << "at " << at << " channel " << i;
    }
}

TEST_F(MotionTest, ConstantSpinTurnsBySpeedTimesTime) {
    object.AddComponent<SimpleRotationAnimation>().SetRotateSpeed({0.0f, 90.0f, 0.0f});
    RunTo(1.0f);
    EXPECT_NEAR(object.transform().localEulerAngles().y, 90.0f, 0.05f);
    RunTo(3.0f);
    EXPECT_NEAR(object.transform().localEulerAngles().y, 270.0f, 0.05f);

    // Only for the eye: a world nothing draws leaves the prop as it stands.
    engine::World unseen{21};
    engine::MarkUnseen(unseen);
    engine::GameObject& prop = unseen.CreateObject("Prop");
    prop.AddComponent<SimpleRotationAnimation>().SetRotateSpeed({0.0f, 90.0f, 0.0f});
    // One second in all, which turned the prop in the drawn world by 90 degrees.
    for (int i = 0; i < 20; ++i) unseen.Step(0.05f);
    EXPECT_EQ(prop.transform().localEulerAngles(), glm::vec3(0.0f));
}

TEST_F(MotionTest, TurnTweenMakesAFullTurnPerDurationAndStartsFromItsPose) {
    // Set before the first step, because the turn is measured from the pose the tween finds.
    object.transform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    object.AddComponent<TweenRotate>().duration = 2.0f;
    // 360 degrees in 2 s is 180 per second: 30 + 90 = 120 after half a second, and 30 + 360 = 390
    // reads back as 30 after a full turn.
    const std::vector<std::pair<float, float>> expected{{0.5f, 120.0f}, {1.0f, 210.0f}, {2.0f, 30.0f}, {2.5f, 120.0f}};
    for (const auto& [at, yaw] : expected) {
        RunTo(at);
        EXPECT_NEAR(object.transform().localEulerAngles().y, yaw, 0.05f) << "at " << at;
    }
}

TEST_F(MotionTest, CurvedRotationFollowsItsCurveOncePerSecond) {
    auto& curved = object.AddComponent<CurvedRotationAnimation>();
    curved.endRotate = {0.0f, 80.0f, 0.0f};
    curved.progressCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    RunTo(0.25f);
    EXPECT_NEAR(object.transform().localEulerAngles().y, 20.0f, 0.05f);
    // The curve starts over each second, so 1.5 s is read at 0.5 and gives half of 80.
    RunTo(1.5f);
    EXPECT_NEAR(object.transform().localEulerAngles().y, 40.0f, 0.05f);
}

TEST(LemniscateTest, TheCurveSitsAtItsEndsAndCrossesTheCentre) {
    // The curve passes the centre twice per round, at a quarter and at three quarters. The
    // tolerance is needed because the float cosine of pi / 2 is not exactly 0.
    const std::vector<std::pair<float, glm::vec2>> cases{
        {0.0f, {1.0f, 0.0f}}, {kPi * 0.5f, {0.0f, 0.0f}}, {kPi, {-1.0f, 0.0f}}, {kPi * 1.5f, {0.0f, 0.0f}}};
    for (const auto& [t, point] : cases) {
        const glm::vec2 p = BernoulliLemniscateAnimation::PointAt(t);
        EXPECT_NEAR(p.x, point.x, 1e-5f) << t;
        EXPECT_NEAR(p.y, point.y, 1e-5f) << t;
    }
}

TEST(LemniscateTest, TheInnerFactorAppliesOnlyAroundTheCrossing) {
    // The slow parts lie around pi / 2 and 3 pi / 2. Their limits belong to them: pi / 4 and 7 pi
    // / 4 already give 0.5.
    const std::vector<std::pair<float, float>> cases{{0.1f, 1.0f},  {kPi * 0.25f, 0.5f}, {kPi * 0.5f, 0.5f},
                                                     {kPi, 1.0f},   {kPi * 1.5f, 0.5f},  {kPi * 1.75f, 0.5f},
                                                     {kPi * 1.9f, 1.0f}};
    for (const auto& [t, factor] : cases)
        EXPECT_FLOAT_EQ(BernoulliLemniscateAnimation::SpeedFactorAt(t, 0.5f), factor) << t;
}

TEST_F(MotionTest, FigureEightScalesItsCurveAndKeepsDepth) {
    object.transform().SetLocalPosition({0.0f, 0.0f, 4.0f});
    auto& eight = object.AddComponent<BernoulliLemniscateAnimation>();
    eight.xScale = 2.0f;
    eight.yScale = 3.0f;
    // t = pi/4: c = 2/3, so x = 2 * 2/3 * cos(pi/4), y = 3 * 2/3 * sin(pi/2).
    for (int i = 0; i < 5; ++i) world.Step(kPi * 0.25f / 5.0f);
    const glm::vec3 p = object.transform().localPosition();
    EXPECT_NEAR(p.x, 2.0f * (2.0f / 3.0f) * std::cos(kPi * 0.25f), 1e-4f);
    EXPECT_NEAR(p.y, 2.0f, 1e-4f);
    // The curve moves only x and y; the depth set beforehand must come through unchanged.
    EXPECT_FLOAT_EQ(p.z, 4.0f);
}

TEST_F(MotionTest, FigureEightWaitsWhenNotAnimatedOnStartAndSlowsThroughTheCentre) {
    auto& eight = object.AddComponent<BernoulliLemniscateAnimation>();
    // Has to be set before the first step, where the component would otherwise begin to move.
    eight.animateOnStart = false;
    eight.innerRadiusSpeedFactor = 0.5f;
    world.Step(0.1f);
    EXPECT_EQ(object.transform().localPosition(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(eight.curveTime(), 0.0f);

    eight.SetAnimate(true);
    for (int i = 0; i < 8; ++i) world.Step(0.1f); // t = 0.8, inside the crossing quarter
    const float before = eight.curveTime();
    world.Step(0.1f);
    // 0.8 lies just past pi / 4, about 0.785, so this step of 0.1 counts at factor 0.5 and adds
    // 0.05.
    EXPECT_NEAR(eight.curveTime() - before, 0.05f, 1e-5f);
}

} // namespace
