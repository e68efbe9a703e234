#include "ToysFixture.h"

#include "engine/core/Random.h"
#include "game/units/PointGrid.h"

#include <algorithm>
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

std::vector<std::uint32_t> Sorted(std::vector<std::uint32_t> v) {
    std::sort(v.begin(), v.end());
    return v;
}

void Fill(PointGrid& grid, const std::vector<glm::vec3>& points) {
    for (std::size_t i = 0; i < points.size(); ++i) grid.Insert(static_cast<std::uint32_t>(i), points[i].x, points[i].z);
}

TEST(PointGridTest, FindsExactlyWhatAFullScanFinds) {
    engine::Random random(21);
    std::vector<glm::vec3> points;
    for (int i = 0; i < 3000; ++i)
        points.emplace_back(random.Range(-60.0f, 60.0f), random.Range(-1.0f, 1.0f), random.Range(-60.0f, 60.0f));
    // Points right on cell borders and exactly at a query's radius.
    for (float x : {0.0f, 4.0f, -4.0f, 8.0f}) points.emplace_back(x, 0.0f, 1.5f);
    points.emplace_back(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f);

    PointGrid grid;
    grid.Reset(4.0f);
    Fill(grid, points);
    EXPECT_EQ(grid.size(), points.size());
    std::vector<std::uint32_t> found;
    for (int q = 0; q < 400; ++q) {
        const glm::vec3 centre(random.Range(-62.0f, 62.0f), 0.0f, random.Range(-62.0f, 62.0f));
        const float radius = q % 50 == 0 ? 30.0f : random.Range(0.0f, 2.0f); // some far wider than a cell
        found.clear();
        grid.Query(centre, radius, found);
        ASSERT_EQ(Sorted(found), BruteForce(points, centre, radius)) << centre.x << " " << centre.z << " r " << radius;
    }
    for (const glm::vec3 centre : {glm::vec3(0, 0, 0), glm::vec3(4, 0, 0), glm::vec3(2.5f, 0, 0)}) {
        found.clear();
        grid.Query(centre, 1.5f, found);
        EXPECT_EQ(Sorted(found), BruteForce(points, centre, 1.5f));
    }
}

// Query windows whose edges fall far outside the cells the grid tells apart, on cell borders, at
// negative fractions and at infinities: the folded cells still hold every point a full scan finds.
TEST(PointGridTest, WindowsAtTheEdgesOfTheCellRangeFindWhatAFullScanFinds) {
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<glm::vec3> points;
    for (float x : {-3.0e9f, -1.0e9f, -4.0f, -2.5f, -0.0f, 0.0f, 2.0f, 3.999f, 1.0e9f, 3.0e9f})
        for (float z : {-3.0e9f, -2.0f, 0.0f, 2.0f, 3.0e9f}) points.emplace_back(x, 0.0f, z);
    PointGrid grid;
    grid.Reset(2.0f);
    Fill(grid, points);
    struct Case {
        glm::vec3 centre;
        float radius;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, 2.0f},        {{-2.0f, 0.0f, -2.0f}, 0.5f},  {{-3.0e9f, 0.0f, 3.0e9f}, 1.0f},
        {{3.0e9f, 0.0f, -3.0e9f}, 1.0e3f}, {{1.0e9f, 0.0f, 0.0f}, 1.0f},  {{-1.0e9f, 0.0f, -2.0f}, 0.0f},
        {{-2.5f, 0.0f, 2.0f}, 1.5f},       {{4.0f, 0.0f, 0.0f}, 0.001f},  {{0.0f, 0.0f, 0.0f}, inf},
        {{inf, 0.0f, 0.0f}, 1.0f},         {{0.0f, 0.0f, -inf}, 1.0f},    {{-0.75f, 0.0f, -0.75f}, 3.3f},
    };
    std::vector<std::uint32_t> found;
    for (const Case& c : cases) {
        found.clear();
        grid.Query(c.centre, c.radius, found);
        EXPECT_EQ(Sorted(found), BruteForce(points, c.centre, c.radius)) << c.centre.x << " " << c.centre.z << " r " << c.radius;
    }
}

// Points added, moved (within and across cells), taken out and renumbered in random order, with the
// cell size changed on the way: every query agrees with a full scan over the points as they are now.
TEST(PointGridTest, KeptUpToDatePointByPointItAnswersAsAFullScan) {
    engine::Random random(5);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<glm::vec3> points; // index = id; NaN x marks an id not in the grid
    PointGrid grid;
    grid.Reset(3.0f);
    std::vector<std::uint32_t> found;
    std::size_t most = 0;
    auto check = [&](int step) {
        std::size_t present = 0;
        for (const glm::vec3& p : points) present += std::isnan(p.x) ? 0 : 1;
        ASSERT_EQ(grid.size(), present) << step;
        for (int q = 0; q < 8; ++q) {
            const glm::vec3 centre(random.Range(-10.0f, 10.0f), 0.0f, random.Range(-10.0f, 10.0f));
            const float radius = random.Range(0.0f, 2.5f);
            found.clear();
            grid.Query(centre, radius, found);
            ASSERT_EQ(Sorted(found), BruteForce(points, centre, radius)) << "step " << step;
        }
    };
    for (int step = 0; step < 4000; ++step) {
        const int op = random.Range(0, 10);
        const auto id = static_cast<std::uint32_t>(random.Range(0, 600));
        const bool present = id < points.size() && !std::isnan(points[id].x);
        const glm::vec3 somewhere(random.Range(-8.0f, 8.0f), 0.0f, random.Range(-8.0f, 8.0f));
        if (op < 4 && !present) {
            if (id >= points.size()) points.resize(id + 1, glm::vec3(nan));
            points[id] = somewhere;
            grid.Insert(id, somewhere.x, somewhere.z);
        } else if (op < 6 && present) {
            // Half the moves stay near (mostly in the same cell), half go anywhere.
            const glm::vec3 to = op == 4 ? points[id] + glm::vec3(random.Range(-0.2f, 0.2f), 0, random.Range(-0.2f, 0.2f)) : somewhere;
            points[id] = to;
            grid.Move(id, to.x, to.z);
        } else if (op < 8 && present) {
            points[id] = glm::vec3(nan);
            grid.Remove(id);
        } else if (op == 8 && present) {
            // Renumbered to the first free id, as the registry does when it fills a gap.
            std::uint32_t to = 0;
            while (to < points.size() && !std::isnan(points[to].x)) ++to;
            if (to >= points.size()) points.resize(to + 1, glm::vec3(nan));
            points[to] = points[id];
            points[id] = glm::vec3(nan);
            grid.Rename(id, to);
        } else if (op == 9 && step % 500 == 9) {
            grid.SetCellSize(random.Range(1.0f, 8.0f));
        }
        if (step % 40 == 0) check(step);
        most = std::max(most, grid.size());
    }
    check(-1);
    EXPECT_GT(most, 300u) << "crowded enough that cells hold several pages";
    EXPECT_FALSE(grid.Contains(static_cast<std::uint32_t>(points.size() + 3)));
}

// Cells wrap around the table of buckets: far-apart points share buckets, and a query window may be
// wider than the table (each bucket must then be looked at once: no point twice, none missed).
struct WrapCase {
    const char* name;
    int points;
    float cellSize;
    float spread;    // points and centres lie in [-spread, spread]^2
    float maxRadius; // query radii in [0, maxRadius]
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class PointGridWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(PointGridWrapTest, AnswersAsAFullScan) {
    const WrapCase& c = GetParam();
    engine::Random random(c.points);
    std::vector<glm::vec3> points;
    for (int i = 0; i < c.points; ++i) {
        // Half in a tight cluster, so some buckets hold several pages.
        const float s = i % 2 == 0 ? c.spread : c.cellSize * 3.0f;
        points.emplace_back(random.Range(-s, s), 0.0f, random.Range(-s, s));
    }
    PointGrid grid;
    grid.Reset(c.cellSize);
    Fill(grid, points);
    std::vector<std::uint32_t> found;
    for (int q = 0; q < 300; ++q) {
        const glm::vec3 centre = q % 3 == 0 ? points[static_cast<std::size_t>(random.Range(0, c.points))]
                                            : glm::vec3(random.Range(-c.spread, c.spread), 0.0f, random.Range(-c.spread, c.spread));
        const float radius = random.Range(0.0f, c.maxRadius);
        found.clear();
        grid.Query(centre, radius, found);
        ASSERT_EQ(Sorted(found), BruteForce(points, centre, radius)) << centre.x << " " << centre.z << " r " << radius;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointGridWrapTest,
    ::testing::Values(WrapCase{"FewPointsFarApart", 12, 1.0f, 500.0f, 3.0f},
                      WrapCase{"WindowsWiderThanTheTable", 40, 0.5f, 20.0f, 15.0f},
                      WrapCase{"CrowdedSmallTable", 200, 0.25f, 40.0f, 2.0f},
                      WrapCase{"FarFromTheOrigin", 60, 2.0f, 1.0e6f, 5.0e3f}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST(PointGridTest, ResetEmptiesItAndAnEmptyGridAnswersNothing) {
    std::vector<glm::vec3> points{{0, 0, 0}, {1, 0, 0}, {50, 0, 50}};
    PointGrid grid;
    std::vector<std::uint32_t> found;
    grid.Query(glm::vec3(0.0f), 100.0f, found);
    EXPECT_TRUE(found.empty());
    grid.Reset(2.0f);
    Fill(grid, points);
    grid.Remove(1);
    grid.Remove(2);
    grid.Remove(2); // not there any more: nothing happens
    grid.Query(glm::vec3(0.5f, 0, 0), 1.0f, found);
    EXPECT_EQ(found, (std::vector<std::uint32_t>{0}));
    grid.Reset(2.0f);
    found.clear();
    grid.Query(glm::vec3(0.0f), 100.0f, found);
    EXPECT_TRUE(found.empty());
    EXPECT_FALSE(grid.Contains(0));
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
