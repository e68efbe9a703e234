/*
 * Checks curve evaluation against values worked out by hand, covering smooth, straight, stepped,
 * constant and empty curves as well as times outside the keys and NaN. Every check is a row in the
 * table at the end, run through a single parameterised test with a tolerance of 1e-5.
 */
#include "engine/core/Curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::Curve;
using engine::CurveKey;

struct CurveCase {
    const char* name;
    Curve curve;
    float t;
    float expected;
};
void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name << " at " << c.t; }

class CurveEvaluate : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveEvaluate, Value) { EXPECT_NEAR(GetParam().curve.Evaluate(GetParam().t), GetParam().expected, 1e-5f); }

// Flat tangents from 0 to 1 reduce the Hermite form to 3t^2 - 2t^3, so t = 0.25 gives 0.1875 -
// 0.03125 = 0.15625.
const Curve kEase{std::vector<CurveKey>{{0, 0, 0, 0}, {1, 1, 0, 0}}};
// Hermite with slope 2 at both ends over [0, 2] from 0 to 4 is the straight line 2t.
const Curve kSlope{std::vector<CurveKey>{{0, 0, 2, 2}, {2, 4, 2, 2}}};
// Once sorted, time 1.5 lies midway between values 5 and 10, where flat tangents give 7.5.
const Curve kThree{std::vector<CurveKey>{{2, 10, 0, 0}, {0, 0, 0, 0}, {1, 5, 0, 0}}}; // unsorted on purpose
const float kInf = std::numeric_limits<float>::infinity();
// The infinite tangents on both sides of the segment mark it as a step, so 0.99 still reads 1
// rather than approaching 3.
const Curve kStep{std::vector<CurveKey>{{0, 1, 0, kInf}, {1, 3, kInf, 0}}};

INSTANTIATE_TEST_SUITE_P(
    Cases, CurveEvaluate,
    ::testing::Values(CurveCase{"default is linear", Curve(), 0.25f, 0.25f},
                      CurveCase{"default is linear", Curve(), 0.8f, 0.8f},
                      CurveCase{"clamped before the first key", Curve(), -3.0f, 0.0f},
                      CurveCase{"clamped after the last key", Curve(), 7.0f, 1.0f},
                      CurveCase{"flat tangents ease in and out", kEase, 0.25f, 0.15625f},
                      CurveCase{"flat tangents halfway", kEase, 0.5f, 0.5f},
                      CurveCase{"tangents are slopes per unit of time", kSlope, 0.5f, 1.0f},
                      CurveCase{"tangents are slopes per unit of time", kSlope, 1.5f, 3.0f},
                      CurveCase{"keys are sorted by time", kThree, 1.0f, 5.0f},
                      CurveCase{"keys are sorted by time", kThree, 1.5f, 7.5f},
                      CurveCase{"stepped keys hold the value", kStep, 0.99f, 1.0f},
                      CurveCase{"constant", Curve::Constant(4.0f), 100.0f, 4.0f},
                      CurveCase{"linear helper", Curve::Linear(1, 10, 3, 20), 2.0f, 15.0f},
                      CurveCase{"no keys reads as zero", Curve(std::vector<CurveKey>{}), 0.5f, 0.0f},
                      CurveCase{"NaN reads the first key", Curve::Linear(0, 2, 1, 3),
                                std::numeric_limits<float>::quiet_NaN(), 2.0f}));

} // namespace
