/*
 * Samples each listed easing curve at a fixed time, then checks the ends, clamping and name
 * lookup. The table-driven suite feeds one row at a time to a single test body, while the plain
 * tests walk the curves by index from 0 up to kEaseCount, so they pick up a newly added curve when
 * that count grows.
 */
#include "CaseNames.h"
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Ease;
using engine::EaseValue;

struct EasePoint {
    Ease ease;
    float t;
    float expected;
};
// The time is part of the name because a curve can have several rows: InOutQuad is sampled at both
// 0.25 and 0.75, and test names in a suite must differ.
inline std::string CaseName(const EasePoint& c) { return "ease" + testnames::Number(static_cast<int>(c.ease)) + "_at_" + testnames::Number(c.t); }

class EasePointTest : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EasePointTest, MatchesTheStandardCurve) {
    const EasePoint& p = GetParam();
    EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 1e-5f) << engine::EaseName(p.ease) << " at " << p.t;
}

INSTANTIATE_TEST_SUITE_P(
    Curves, EasePointTest,
    ::testing::Values(EasePoint{Ease::Linear, 0.3f, 0.3f}, EasePoint{Ease::InSine, 0.5f, 0.2928932f},
                      EasePoint{Ease::OutSine, 0.5f, 0.7071068f}, EasePoint{Ease::InOutSine, 0.25f, 0.1464466f},
                      EasePoint{Ease::InQuad, 0.5f, 0.25f}, EasePoint{Ease::OutQuad, 0.5f, 0.75f},
                      EasePoint{Ease::InOutQuad, 0.25f, 0.125f}, EasePoint{Ease::InOutQuad, 0.75f, 0.875f},
                      EasePoint{Ease::InCubic, 0.5f, 0.125f}, EasePoint{Ease::OutCubic, 0.5f, 0.875f},
                      EasePoint{Ease::InOutCubic, 0.25f, 0.0625f}, EasePoint{Ease::InQuart, 0.5f, 0.0625f},
                      EasePoint{Ease::OutQuart, 0.5f, 0.9375f}, EasePoint{Ease::InOutQuart, 0.75f, 0.96875f},
                      EasePoint{Ease::InQuint, 0.5f, 0.03125f}, EasePoint{Ease::OutQuint, 0.5f, 0.96875f},
                      EasePoint{Ease::InOutQuint, 0.25f, 0.015625f}, EasePoint{Ease::InExpo, 0.5f, 0.03125f},
                      EasePoint{Ease::OutExpo, 0.5f, 0.96875f}, EasePoint{Ease::InOutExpo, 0.25f, 0.015625f},
                      EasePoint{Ease::InCirc, 0.5f, 0.1339746f}, EasePoint{Ease::OutCirc, 0.5f, 0.8660254f},
                      EasePoint{Ease::InOutCirc, 0.25f, 0.0669873f}, EasePoint{Ease::InBack, 0.5f, -0.0876975f},
                      EasePoint{Ease::OutBack, 0.5f, 1.0876975f}, EasePoint{Ease::InOutBack, 0.25f, -0.0996818f},
                      EasePoint{Ease::InElastic, 0.5f, -0.015625f}, EasePoint{Ease::OutElastic, 0.5f, 1.015625f},
                      EasePoint{Ease::InOutElastic, 0.75f, 0.9880306f}, EasePoint{Ease::InBounce, 0.5f, 0.234375f},
                      EasePoint{Ease::OutBounce, 0.5f, 0.765625f}, EasePoint{Ease::InOutBounce, 0.25f, 0.1171875f}), testnames::ByName());

TEST(EaseTest, EveryCurveRunsFromZeroToOneAndClampsOutside) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_NEAR(EaseValue(ease, 0.0f), 0.0f, 1e-5f) << engine::EaseName(ease);
        EXPECT_NEAR(EaseValue(ease, 1.0f), 1.0f, 1e-5f) << engine::EaseName(ease);
        // Compared exactly: a time outside the range must give the very float that the nearest end
        // gives, even where that end misses 0 or 1 by rounding.
        EXPECT_EQ(EaseValue(ease, -1.0f), EaseValue(ease, 0.0f)) << engine::EaseName(ease);
        EXPECT_EQ(EaseValue(ease, 3.0f), EaseValue(ease, 1.0f)) << engine::EaseName(ease);
    }
}

TEST(EaseTest, NamesRoundTripAndAcceptTheUsualSpellings) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(engine::EaseFromName(engine::EaseName(ease)), ease);
    }
    // Case, hyphens, underscores, spaces and a leading "ease" make no difference to the lookup.
    for (const char* name : {"OutBack", "outBack", "out-back", "out_back", "easeOutBack", "OUT BACK"})
        EXPECT_EQ(engine::EaseFromName(name), Ease::OutBack) << name;
    // The whole name has to match; starting with a known name is not enough.
    EXPECT_FALSE(engine::EaseFromName("OutBackish").has_value());
    EXPECT_FALSE(engine::EaseFromName("").has_value());
    // The optional prefix alone leaves no curve name behind it, so it gives no result.
    EXPECT_FALSE(engine::EaseFromName("ease").has_value());
    EXPECT_EQ(engine::LoopTypeFromName("yoyo"), engine::LoopType::Yoyo);
    EXPECT_EQ(engine::LoopTypeFromName("Incremental"), engine::LoopType::Incremental);
    EXPECT_FALSE(engine::LoopTypeFromName("bounce").has_value());
}

} // namespace
