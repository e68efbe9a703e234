#include "ToysFixture.h"

#include "engine/core/Random.h"
#include "game/units/PointGrid.h"

#include <cmath>
#include <limits>

namespace PondTest {
namespace {

std::vector<std::uint32_t> BruteForce(const std::vector<glm::vec3>& points, const glm::vec3& c, float r) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float dx = points[i].x - c.x;
        const float dz = points[i].z - c.z;
        if (dx * dx + dz * dz <= r * r) out.push_back(static_cast<std::uint32_t>(i));
    }
    return out;
}

TEST(PointGridTest, FindsExactlyWhatAFullScanFindsInIndexOrder) {
    engine::Random random(21);
    std::vector<glm::vec3> points;
    for (int i = 0; i < 3000; ++i)
        points.emplace_back(random.Range(-60.0f, 60.0f), random.Range(-1.0f, 1.0f), random.Range(-60.0f, 60.0f));
    // Points right on cell borders and exactly at a query's radius.
    for (float x : {0.0f, 4.0f, -4.0f, 8.0f}) points.emplace_back(x, 0.0f, 1.5f);
    points.emplace_back(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f);

    PointGrid grid;
    grid.Build(points.data(), points.size(), 4.0f);
    std::vector<std::uint32_t> found;
    for (int q = 0; q < 400; ++q) {
        const glm::vec3 centre(random.Range(-62.0f, 62.0f), 0.0f, random.Range(-62.0f, 62.0f));
        const float radius = q % 50 == 0 ? 30.0f : random.Range(0.0f, 2.0f); // some far wider than a cell
        found.clear();
        grid.Query(centre, radius, found);
        ASSERT_EQ(found, BruteForce(points, centre, radius)) << centre.x << " " << centre.z << " r " << radius;
    }
    for (const glm::vec3 centre : {glm::vec3(0, 0, 0), glm::vec3(4, 0, 0), glm::vec3(2.5f, 0, 0)}) {
        found.clear();
        grid.Query(centre, 1.5f, found);
        EXPECT_EQ(found, BruteForce(points, centre, 1.5f));
    }
}

TEST(PointGridTest, RebuildsWithFewerPointsAndAnswersNothingWhenEmpty) {
    std::vector<glm::vec3> points{{0, 0, 0}, {1, 0, 0}, {50, 0, 50}};
    PointGrid grid;
    grid.Build(points.data(), points.size(), 2.0f);
    grid.Build(points.data(), 1, 2.0f);
    std::vector<std::uint32_t> found;
    grid.Query(glm::vec3(0.5f, 0, 0), 1.0f, found);
    EXPECT_EQ(found, (std::vector<std::uint32_t>{0}));
    grid.Build(points.data(), 0, 2.0f);
    found.clear();
    grid.Query(glm::vec3(0.0f), 100.0f, found);
    EXPECT_TRUE(found.empty());
}

// Enough free toys that the registry looks them up through the grid: the outcome must be the one of
// the plain rule (every toy in reach, lowest collector index first).
class CrowdedSweepTest : public ToysFixture {};

TEST_F(CrowdedSweepTest, ManyFreeToysAreCollectedAsByTheFullScan) {
    const std::vector<glm::vec3> heads{{0, 0, 0}, {1.0f, 0, 0.5f}, {-0.8f, 0, -0.2f}, {10, 0, 10}};
    for (const glm::vec3& h : heads) MakeUnit(h, 1.2f);
    Register();
    FirstTick();
    engine::Random random(4);
    std::vector<engine::GameObject*> free;
    for (int i = 0; i < 2500; ++i)
        free.push_back(&MakeToy(glm::vec3(random.Range(-15.0f, 15.0f), 0.0f, random.Range(-15.0f, 15.0f))));

    std::vector<int> expectedOwner(free.size(), -1);
    std::vector<int> expectedPower(heads.size(), 1);
    const float reach = 0.5f + 1.2f;
    for (std::size_t c = 0; c < heads.size(); ++c)
        for (std::size_t i = 0; i < free.size(); ++i) {
            const glm::vec3 p = free[i]->transform().position();
            const float dx = p.x - heads[c].x, dz = p.z - heads[c].z;
            if (expectedOwner[i] < 0 && dx * dx + dz * dz <= reach * reach) {
                expectedOwner[i] = units[c].id();
                ++expectedPower[c];
            }
        }

    toys.CheckToys();

    for (std::size_t c = 0; c < heads.size(); ++c) EXPECT_EQ(units[c].agent->GetPower(), expectedPower[c]) << c;
    for (std::size_t i = 0; i < free.size(); ++i)
        ASSERT_EQ(free[i]->GetComponent<DMToy>()->GetOwnerId(), expectedOwner[i]) << i;
    EXPECT_GT(expectedPower[0], 1);
}

} // namespace
} // namespace PondTest
