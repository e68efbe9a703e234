#include "game/units/TailFacing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using namespace Talvik::PondRush;

namespace {

bool SameBits(const glm::quat& a, const glm::quat& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The bulk form must give every toy exactly the rotation the one-toy form gives once normalised
// (placement results depend on the bits), for any tail length, and carry the turn ahead over
// directions without a heading (runs of them included, and one at the very front).
TEST(TailFacing, BulkTurnsEqualTheOneToyFormBitForBit) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> coordinate(-3.0f, 3.0f);
    std::vector<float> xs;
    std::vector<float> zs;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Edge directions first: none, too short, just long enough, straight behind, the sign of zero, NaN.
    const float edges[][2] = {{0.0f, 0.0f},   {1e-6f, 0.0f},  {0.0f, 2e-5f}, {0.0f, -1.0f}, {-0.0f, 1.0f},
                              {-1e-3f, -0.0f}, {nan, 1.0f},    {1.0f, nan},   {-2.0f, 0.0f}, {0.0f, 1.0f}};
    for (const auto& e : edges) {
        xs.push_back(e[0]);
        zs.push_back(e[1]);
    }
    for (int i = 0; i < 1000; ++i) {
        xs.push_back(coordinate(random));
        zs.push_back(coordinate(random) * (i % 7 == 0 ? 1e-6f : 1.0f));
    }
    for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{4}, std::size_t{5}, xs.size()}) {
        SCOPED_TRACE(n);
        const std::size_t lanes = RoundUpToBlock(n);
        std::vector<float> lx(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(n));
        std::vector<float> lz(zs.begin(), zs.begin() + static_cast<std::ptrdiff_t>(n));
        lx.resize(lanes, 0.0f);
        lz.resize(lanes, 0.0f);
        std::vector<glm::quat> rotations(n, glm::quat(0.5f, 0.5f, 0.5f, 0.5f));
        TailFacings(lx.data(), lz.data(), n, rotations.data());
        glm::quat previous(1.0f, 0.0f, 0.0f, 0.0f);
        for (std::size_t i = 0; i < n; ++i) {
            glm::quat one;
            // A toy without a heading keeps the turn of the toy before it.
            const glm::quat expected = TailFacing(lx[i], lz[i], one) ? glm::normalize(one) : previous;
            EXPECT_TRUE(SameBits(rotations[i], expected)) << "toy " << i;
            previous = expected;
        }
    }
}

} // namespace
