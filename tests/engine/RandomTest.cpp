/*
 * Pins down what callers may rely on from the random generator: a seed fixes the sequence, integer
 * ranges leave out the upper bound while float ranges include both, and the shape helpers stay
 * within or on the unit radius. Each test seeds its own generator, so a run repeats the same draws
 * and the statistical checks do not flicker.
 */
#include "CaseNames.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

namespace {

TEST(Random, SameSeedSameSequenceOtherSeedOtherSequence) {
    engine::Random a(1234), b(1234), c(1235);
    std::vector<std::uint32_t> sa, sb, sc;
    for (int i = 0; i < 32; ++i) {
        sa.push_back(a.NextU32());
        sb.push_back(b.NextU32());
        sc.push_back(c.NextU32());
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    a.Seed(1234);
    EXPECT_EQ(a.NextU32(), sa[0]) << "reseeding restarts the sequence";
}

struct IntRangeCase {
    int min;
    int max;
};
inline std::string CaseName(const IntRangeCase& c) { return testnames::Number(c.min) + "_to_" + testnames::Number(c.max); }

class RandomIntRange : public ::testing::TestWithParam<IntRangeCase> {};

TEST_P(RandomIntRange, UpperBoundExcludedEveryValueReached) {
    const auto [min, max] = GetParam();
    engine::Random r(99);
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) {
        int v = r.Range(min, max);
        ASSERT_GE(v, min);
        ASSERT_LT(v, max);
        seen.insert(v);
    }
    // With every draw already known to lie in [min, max), a set of max - min distinct values means
    // none was missed; for {-3, 4} that is 7.
    EXPECT_EQ(static_cast<int>(seen.size()), max - min);
}

INSTANTIATE_TEST_SUITE_P(Cases, RandomIntRange,
                         ::testing::Values(IntRangeCase{0, 2}, IntRangeCase{0, 10}, IntRangeCase{-3, 4},
                                           IntRangeCase{5, 6}), testnames::ByName());

TEST(RandomIntRange, EmptyOrReversedRangeGivesMin) {
    engine::Random r(5);
    EXPECT_EQ(r.Range(3, 3), 3);
    // A reversed range returns its first argument, 7, not the smaller bound.
    EXPECT_EQ(r.Range(7, 2), 7);
    // Full-width range does not overflow.
    int v = r.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    // The width max - min does not fit in an int here. No lower check is needed, because an int
    // cannot be below the minimum.
    EXPECT_LT(v, std::numeric_limits<int>::max());
}

TEST(RandomFloatRange, BothBoundsIncludedAndNeverLeft) {
    engine::Random r(7);
    for (int i = 0; i < 20000; ++i) {
        float v = r.Range(0.1f, 0.7f);
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 0.7f);
        float w = r.Range(2.0f, -2.0f); // reversed bounds
        ASSERT_GE(w, -2.0f);
        ASSERT_LE(w, 2.0f);
        float u = r.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(r.Range(3.0f, 3.0f), 3.0f);
}

TEST(RandomFloatRange, ValueReachesBothEnds) {
    engine::Random r(1);
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 200000; ++i) {
        float v = r.Value();
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    // An even spread over 200000 draws puts about 20 in each outer band of width 1e-4, so both
    // ends should be hit.
    EXPECT_LT(lowest, 1e-4f);
    EXPECT_GT(highest, 1.0f - 1e-4f);
}

TEST(RandomChance, CertainAndImpossibleAreExact) {
    engine::Random a(3), b(3);
    for (int i = 0; i < 10000; ++i) {
        ASSERT_TRUE(a.Chance(1.0f));
        ASSERT_FALSE(a.Chance(0.0f));
    }
    // Chance draws one number whatever the probability, so later draws do not shift.
    for (int i = 0; i < 20000; ++i) b.Value();
    // One generator made 10000 rounds of two Chance calls and the other 20000 Value calls, so
    // equal next numbers show equal consumption.
    EXPECT_EQ(a.NextU32(), b.NextU32());
}

TEST(RandomShapes, InsideCircleSphereAndOnSphere) {
    engine::Random r(11);
    for (int i = 0; i < 5000; ++i) {
        glm::vec2 c = r.InsideUnitCircle();
        // The dot product of a vector with itself is its squared length, which can be compared
        // with 1 without a square root.
        ASSERT_LE(glm::dot(c, c), 1.0f);
        glm::vec3 s = r.InsideUnitSphere();
        ASSERT_LE(glm::dot(s, s), 1.0f);
        glm::vec3 o = r.OnUnitSphere();
        ASSERT_NEAR(glm::length(o), 1.0f, 1e-5f);
    }
}

} // namespace
