/*
 * Compares SmoothTowardsWay with a plain loop over the one-toy formula, bit for bit, for tails of
 * 0 to 13 toys. Each round fills random way points and positions, works out the expected results
 * from a copy, then lets the bulk call overwrite the positions and fill the look directions and
 * the flat points.
 */
#include "game/units/TailSmoothing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <vector>

using namespace Talvik::PondRush;

namespace {

// Unlike ==, this tells -0 from 0 and accepts a NaN that has the same bits.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The bulk step must move every toy, and aim it, exactly as the one-toy formula does (placements
// depend on the bits), for every tail length around the four-toy blocks, with heights of either sign of
// zero and NaNs kept in their own coordinate.
TEST(TailSmoothing, BulkStepEqualsTheOneToyFormulaBitForBit) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> coordinate(-40.0f, 40.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const glm::vec3 head(1.5f, 0.05f, -2.0f);
    const float keep = 0.992043f;
    for (std::size_t n = 0; n <= 13; ++n) {
        SCOPED_TRACE(n);
        std::vector<glm::vec3> way(n);
        std::vector<glm::vec3> positions(n);
        for (std::size_t k = 0; k < n; ++k) {
            way[k] = glm::vec3(coordinate(random), coordinate(random), coordinate(random));
            positions[k] = glm::vec3(coordinate(random), 0.05f, coordinate(random));
        }
        // Shorter tails lack toy 2. In the formula a height of -0 comes out as +0, since (-0 - -0)
        // * keep is +0, and the bulk step has to do the same.
        if (n > 2) {
            positions[1].y = -0.0f;
            positions[2].x = nan;
            way[n - 1].z = nan;
        }
        std::vector<glm::vec3> expected = positions;
        std::vector<float> expectedX(n);
        std::vector<float> expectedZ(n);
        glm::vec3 ahead = head;
        for (std::size_t k = 0; k < n; ++k) {
            const glm::vec3 target(way[k].x, expected[k].y, way[k].z);
            expected[k] = target + (expected[k] - target) * keep;
            expectedX[k] = ahead.x - expected[k].x;
            expectedZ[k] = ahead.z - expected[k].z;
            // Each toy looks at the already moved toy ahead, so a NaN x in toy 2 also reaches the
            // look direction of toy 3.
            ahead = expected[k];
        }

        std::vector<float> lookX(n);
        std::vector<float> lookZ(n);
        std::vector<glm::vec2> points(n);
        SmoothTowardsWay(way.data(), keep, head, n, positions.data(), lookX.data(), lookZ.data(), points.data());

        for (std::size_t k = 0; k < n; ++k) {
            SCOPED_TRACE(k);
            EXPECT_TRUE(SameBits(positions[k].x, expected[k].x));
            EXPECT_TRUE(SameBits(positions[k].y, expected[k].y));
            EXPECT_TRUE(SameBits(positions[k].z, expected[k].z));
            EXPECT_TRUE(SameBits(lookX[k], expectedX[k]));
            EXPECT_TRUE(SameBits(lookZ[k], expectedZ[k]));
            EXPECT_TRUE(SameBits(points[k].x, expected[k].x));
            // The flat point's y holds the toy's z.
            EXPECT_TRUE(SameBits(points[k].y, expected[k].z));
        }
    }
}

} // namespace
