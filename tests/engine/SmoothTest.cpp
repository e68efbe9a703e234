/*
 * Checks the smoothing helpers on floats, vectors and angles by running them step after step. The
 * velocity is updated through the argument and carried from call to call, so it has to stay paired
 * with the value it belongs to. The damping loops look for two things: no step past the target,
 * and arrival within a fixed number of steps. The last test checks single results of helpers that
 * carry no velocity.
 */
#include "CaseNames.h"
#include "engine/math/Smooth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct DampCase {
    float from;
    float to;
    float startVelocity;
    float smoothTime;
    float dt;
};
inline std::string CaseName(const DampCase& c) { return testnames::Number(c.from) + "_to_" + testnames::Number(c.to) + "_v" + testnames::Number(c.startVelocity) + "_in_" + testnames::Number(c.smoothTime) + "_dt_" + testnames::Number(c.dt); }

class SmoothDampFloat : public ::testing::TestWithParam<DampCase> {};

TEST_P(SmoothDampFloat, ConvergesWithoutOvershoot) {
    const DampCase& c = GetParam();
    float x = c.from;
    float v = c.startVelocity;
    // The sign lets one check serve both directions, since dir * (x - to) is positive only past
    // the target. Going from 5 to -5, dir is -1 and x = -6 would give 1.
    const float dir = c.to > c.from ? 1.0f : -1.0f;
    for (int i = 0; i < 2000; ++i) {
        x = engine::SmoothDamp(x, c.to, v, c.smoothTime, c.dt);
        ASSERT_LE(dir * (x - c.to), 1e-5f) << "overshoot at step " << i;
    }
    EXPECT_NEAR(x, c.to, 1e-3f);
    EXPECT_NEAR(v, 0.0f, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SmoothDampFloat,
                         ::testing::Values(DampCase{0, 10, 0, 0.3f, 0.02f}, DampCase{5, -5, 0, 0.1f, 0.02f},
                                           DampCase{0, 1, 50, 0.2f, 0.02f}, // pushed towards the target hard
                                           DampCase{0, 1, 0, 0.5f, 0.25f},  // long frames
                                           DampCase{0, 1, 0, 0.0f, 0.02f}), testnames::ByName()); // zero smooth time

TEST(SmoothDamp, MaxSpeedLimitsTheStep) {
    float v = 0.0f;
    float x = 0.0f;
    for (int i = 0; i < 10; ++i) x = engine::SmoothDamp(x, 100.0f, v, 0.1f, 0.02f, 5.0f);
    // Ten steps of 0.02 s last 0.2 s, so at a top speed of 5 the value can cover at most 1 of the
    // 100.
    EXPECT_LE(x, 5.0f * 0.2f + 1e-3f);
    EXPECT_GT(x, 0.0f);
}

TEST(SmoothDamp, ZeroDeltaTimeStaysPut) {
    float v = 3.0f;
    EXPECT_FLOAT_EQ(engine::SmoothDamp(2.0f, 10.0f, v, 0.3f, 0.0f), 2.0f);
    // Deriving a velocity by dividing zero movement by a zero time step would leave NaN here and
    // carry it into later calls.
    EXPECT_FALSE(std::isnan(v));
}

TEST(SmoothDamp, VectorConvergesWithoutOvershoot) {
    glm::vec3 x(0.0f), v(0.0f), target(3, 0, -4);
    for (int i = 0; i < 1000; ++i) {
        x = engine::SmoothDamp(x, target, v, 0.25f, 0.02f);
        // The motion starts at the origin, so the target vector is also the direction of travel,
        // and a positive product means x has gone beyond the target.
        ASSERT_LE(glm::dot(x - target, target), 1e-4f) << "past the target";
    }
    EXPECT_LT(glm::length(x - target), 1e-3f);
}

struct AngleCase {
    float from;
    float to;
    float delta; // shortest signed difference
};
inline std::string CaseName(const AngleCase& c) { return testnames::Number(c.from) + "_to_" + testnames::Number(c.to); }

class SmoothDampAngle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(SmoothDampAngle, TakesTheShorterArc) {
    const AngleCase& c = GetParam();
    EXPECT_NEAR(engine::DeltaAngle(c.from, c.to), c.delta, 1e-3f);
    float a = c.from;
    float v = 0.0f;
    float first = engine::SmoothDampAngle(a, c.to, v, 0.2f, 0.02f);
    // Equal signs give a positive product: from 350 to 10 the delta is 20, so the first step must
    // go above 350. A zero delta has no direction to check.
    if (c.delta != 0.0f) {
        EXPECT_GT((first - c.from) * c.delta, 0.0f) << "moves the short way";
    }
    for (int i = 0; i < 1000; ++i) a = engine::SmoothDampAngle(a, c.to, v, 0.2f, 0.02f);
    // Compared through DeltaAngle because the result may settle a full turn away, as 370 does for
    // a target of 10.
    EXPECT_NEAR(engine::DeltaAngle(a, c.to), 0.0f, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SmoothDampAngle,
                         ::testing::Values(AngleCase{350, 10, 20}, AngleCase{10, 350, -20}, AngleCase{0, 180, 180},
                                           AngleCase{-170, 170, -20}, AngleCase{720, 30, 30}, AngleCase{90, 90, 0}), testnames::ByName());

TEST(SmoothHelpers, MoveTowardsInverseLerpSlerp) {
    EXPECT_FLOAT_EQ(engine::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(engine::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(engine::MoveTowards(glm::vec3(0), glm::vec3(0, 0, 10), 4.0f), glm::vec3(0, 0, 4));
    EXPECT_FLOAT_EQ(engine::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_FLOAT_EQ(engine::InverseLerp(2, 4, 9), 1.0f);
    // A range of zero width yields 0 instead of dividing by zero.
    EXPECT_FLOAT_EQ(engine::InverseLerp(2, 2, 9), 0.0f);
    glm::vec3 mid = engine::Slerp({1, 0, 0}, {0, 0, 2}, 0.5f);
    // The length is interpolated along with the direction: halfway between 1 and 2 is 1.5.
    EXPECT_NEAR(glm::length(mid), 1.5f, 1e-5f);
    EXPECT_NEAR(mid.x, mid.z, 1e-5f);
    glm::vec3 opposite = engine::Slerp({1, 0, 0}, {-1, 0, 0}, 0.5f);
    // Opposite vectors define no single plane to turn in. The midpoint must still have length 1
    // and stand at right angles to them, where a plain lerp would give the zero vector.
    EXPECT_NEAR(glm::length(opposite), 1.0f, 1e-5f);
    EXPECT_NEAR(opposite.x, 0.0f, 1e-5f);
}

} // namespace
