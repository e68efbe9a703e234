/*
 * Checks how a unit's spawner lays toys out in rings and how a unit's power sets its scale. The
 * ring fixture builds one unit with a spawner, runs the first frame so that the tail scale is in
 * force, and only then spawns; the tests read the result from the root's children, the head's tail
 * and the nodes of the path. The scale tests set a power, run a frame and compare tail scale,
 * radius, body parts and trail. The static ring and interpolation functions are also checked
 * without a world.
 */
#include "CaseNames.h"
#include "units/VectorExpect.h"
#include "ToysFixture.h"

#include "engine/render/TrailRenderer.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace PondTest {
namespace {

glm::vec3 OnCircle(float radius, float angle) { return {radius * std::cos(angle), 0.0f, radius * std::sin(angle)}; }

class RingSpawnTest : public ToysFixture {
protected:
    engine::GameObject* root = nullptr;
    Unit u;
    const glm::vec3 centre{4.0f, 0.0f, 6.0f};

    // Start is kept apart from SetUp so that a derived fixture can run the same steps with another
    // tail scale.
    void SetUp() override { Start(1.0f); }

    // The unit's tail scale is applied by its scaler on the first frame.
    void Start(float tailScale) {
        root = &world.CreateObject("ToysSpawner");
        u = MakeUnit(glm::vec3(4.0f, 0.3f, 6.0f), 1.0f, true);
        u.spawner->SetRoot(&root->transform());
        // Both ends of the range are equal, so the tail scale does not depend on the unit's power.
        u.scaler->tailScale = glm::vec2(tailScale, tailScale);
        Register();
        FirstTick();
        u.spawner->SetOffset(centre);
    }
};

// Ring n has 6 * n points at radius n times the tail scale. Filling begins at ring three, whose 18
// points leave two of the twenty toys for ring four, where neighbours are a 24th of a circle
// apart.
TEST_F(RingSpawnTest, TwentyToysFillRingThreeThenStartRingFour) {
    u.spawner->Spawn(20);

    ASSERT_EQ(u.head->GetTailCount(), 20u);
    ASSERT_EQ(root->transform().childCount(), 20u);
    // Spawned toys join the tail without adding to the unit's power.
    EXPECT_EQ(u.agent->GetPower(), 1);
    EXPECT_TRUE(toys.GetIdleToys().empty());
    ASSERT_NE(toys.GetTailToys(u.id()), nullptr);
    EXPECT_EQ(toys.GetTailToys(u.id())->size(), 20u);
    for (engine::Transform* toy : root->transform().children()) {
        EXPECT_EQ(toy->gameObject().GetComponent<DMToy>()->GetOwnerId(), u.id());
        // The toys themselves all start at the centre; only the nodes of the path are spread over
        // the rings.
        ExpectNear(toy->position(), centre);
    }
    // The toy created last leads the tail.
    EXPECT_EQ(u.head->GetTail(), root->transform().children().back());

    // The newest nodes of the way are the ring points, last point first.
    const auto& nodes = u.path->GetNodes();
    // The path may hold older nodes behind the twenty new ones, so only a lower bound is checked.
    ASSERT_GE(nodes.size(), 20u);
    ExpectNear(nodes[0].position, centre + OnCircle(4.0f, glm::pi<float>() / 12.0f));
    ExpectNear(nodes[1].position, centre + OnCircle(4.0f, 0.0f));
    for (int i = 0; i < 18; ++i) {
        SCOPED_TRACE(i);
        // A sixth of the circle split in three, 20 degrees per point: point 4 lies at 80 degrees.
        const float angle = static_cast<float>(i) * (glm::pi<float>() / 3.0f) / 3.0f;
        // Nodes 0 and 1 belong to ring four, so point 0 of ring three is node 19 and point 17 is
        // node 2.
        ExpectNear(nodes[static_cast<std::size_t>(19 - i)].position, centre + OnCircle(3.0f, angle));
    }
}

struct CountCase {
    int asked;
    std::size_t created;
};
inline std::string CaseName(const CountCase& c) { return "asked_" + testnames::Number(c.asked); }

class RingCountTest : public RingSpawnTest, public ::testing::WithParamInterface<CountCase> {};

// Of the negative counts only -1 has a meaning of its own; -5 creates nothing, like 0. The root's
// children and the tail must agree in number, so no toy is created without joining the tail.
TEST_P(RingCountTest, CreatesAtMostTheCap) {
    u.spawner->Spawn(GetParam().asked);
    EXPECT_EQ(root->transform().childCount(), GetParam().created);
    EXPECT_EQ(u.head->GetTailCount(), GetParam().created);
}

// spawnCount 100 for -1, never more than maxSpawnCount 90.
INSTANTIATE_TEST_SUITE_P(Counts, RingCountTest,
                         ::testing::Values(CountCase{0, 0}, CountCase{-5, 0}, CountCase{-1, 90}, CountCase{1, 1},
                                           CountCase{90, 90}, CountCase{500, 90}), testnames::ByName());

class WideRingSpawnTest : public RingSpawnTest {
protected:
    void SetUp() override { Start(1.5f); }
};

// The first point lies on ring three at angle 0, so its distance is 3 * 1.5 = 4.5 along x.
TEST_F(WideRingSpawnTest, BiggerUnitsGetWiderRings) {
    u.spawner->Spawn(1);
    ExpectNear(u.path->GetNodes().front().position, centre + glm::vec3(4.5f, 0, 0));
}

// Both shapes take the ring number, the spacing and the most points to return. Ring 5 has 30
// points, so a limit of 100 changes nothing, 7 cuts it short and 0 gives an empty list.
TEST(RingShapesTest, CircleAndHexagonRings) {
    EXPECT_TRUE(HexaSpawner::SpawnRing(3, 1.0f, 0).empty());
    EXPECT_TRUE(HexaSpawner::SpawnHexaRing(3, 1.0f, 0).empty());
    EXPECT_EQ(HexaSpawner::SpawnRing(5, 1.0f, 100).size(), 30u);
    EXPECT_EQ(HexaSpawner::SpawnRing(5, 1.0f, 7).size(), 7u);

    // Radius 2 * 0.5 = 1 with twelve points, 30 degrees apart.
    const auto ring = HexaSpawner::SpawnRing(2, 0.5f, 100);
    ASSERT_EQ(ring.size(), 12u);
    for (std::size_t i = 0; i < ring.size(); ++i)
        ExpectNear(ring[i], OnCircle(1.0f, static_cast<float>(i) * glm::pi<float>() / 6.0f));

    const auto hex = HexaSpawner::SpawnHexaRing(2, 1.0f, 100);
    ASSERT_EQ(hex.size(), 12u);
    const float third = glm::pi<float>() / 3.0f;
    // Each side of the hexagon gives its corner and then the middle of the edge to the next
    // corner. The middles lie on the straight edge, about 1.73 from the centre and not 2 as on a
    // circle.
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const glm::vec3 corner = OnCircle(2.0f, static_cast<float>(k) * third);
        const glm::vec3 next = OnCircle(2.0f, static_cast<float>(k + 1) * third);
        ExpectNear(hex[static_cast<std::size_t>(2 * k)], corner);
        ExpectNear(hex[static_cast<std::size_t>(2 * k + 1)], 0.5f * (corner + next));
    }
    EXPECT_EQ(HexaSpawner::SpawnHexaRing(2, 1.0f, 5).size(), 5u);
}

struct ScaleCase {
    int power;
    float tailScale;
    float radius;
};
inline std::string CaseName(const ScaleCase& c) { return "power_" + testnames::Number(c.power); }

class ScaleByPowerTest : public ToysFixture, public ::testing::WithParamInterface<ScaleCase> {};

// By default both values grow linearly up to power 100 and stay there: the tail scale is 1 + 0.5 *
// power / 100 and the radius 1.1 + 0.2 * power / 100. Power 50 gives 1.25 and 1.2, and 250 gives
// the same as 100.
TEST_P(ScaleByPowerTest, LinearCurveDefaults) {
    Unit u = MakeUnit(glm::vec3(0.0f), 1.0f, true);
    Register();
    // A unit starts with power 1, so the change is one less than the power wanted. It comes before
    // the first frame, which then applies it.
    u.power->ChangePower(GetParam().power - 1);
    FirstTick();
    EXPECT_FLOAT_EQ(u.scaler->GetTailScale(), GetParam().tailScale);
    EXPECT_FLOAT_EQ(u.mover->radius(), GetParam().radius);
}

INSTANTIATE_TEST_SUITE_P(Powers, ScaleByPowerTest,
                         ::testing::Values(ScaleCase{1, 1.005f, 1.102f}, ScaleCase{50, 1.25f, 1.2f},
                                           ScaleCase{100, 1.5f, 1.3f}, ScaleCase{250, 1.5f, 1.3f}), testnames::ByName());

class ScaleWorkTest : public ToysFixture {};

TEST_F(ScaleWorkTest, AppliesPartsTailTrailAndEventOnlyWhenPowerChanges) {
    Unit u = MakeUnit(glm::vec3(0.0f), 1.0f, true);
    engine::GameObject& body = world.CreateObject("Body", &u.transform());
    body.transform().SetLocalPosition(glm::vec3(0.5f, 0.7f, 0.25f));
    engine::GameObject& hat = world.CreateObject("Hat", &u.transform());
    hat.transform().SetLocalPosition(glm::vec3(0.0f, 0.7f, 0.0f));
    auto& trail = u.object->AddComponent<engine::TrailRenderer>();
    u.scaler->trail = &trail;
    u.scaler->trailWidth = glm::vec2(0.5f, 1.5f);
    // Each target has its scale at both ends, a flag for moving its height, and the heights at
    // both ends. The hat's flag is off, so its heights of 5 must have no effect.
    u.scaler->targets = {{&body.transform(), glm::vec3(1.0f), glm::vec3(3.0f), true, glm::vec2(0.0f, 2.0f)},
                         {&hat.transform(), glm::vec3(1.0f), glm::vec3(2.0f), false, glm::vec2(5.0f, 5.0f)}};
    int events = 0;
    u.scaler->onScaleChange = [&] { ++events; };
    Register();
    FirstTick();
    EXPECT_EQ(events, 1); // the first frame always applies
    auto tail = GiveToys(u, {{1, 0, 0}, {2, 0, 0}});

    // From 1 to 50, half way along each range: the body's scale goes from 1 towards 3 and lands on
    // 2, its height between 0 and 2 lands on 1.
    u.agent->ChangePower(49);
    world.Step(0.02f);

    EXPECT_EQ(events, 2);
    EXPECT_EQ(body.transform().localScale(), glm::vec3(2.0f));
    // Only the height is replaced; x and z keep the values they were given.
    ExpectNear(body.transform().localPosition(), glm::vec3(0.5f, 1.0f, 0.25f));
    EXPECT_EQ(hat.transform().localScale(), glm::vec3(1.5f));
    EXPECT_FLOAT_EQ(hat.transform().localPosition().y, 0.7f);
    EXPECT_FLOAT_EQ(trail.widthMultiplier, 1.0f);
    for (engine::GameObject* toy : tail) EXPECT_FLOAT_EQ(toy->transform().localScale().x, 1.25f);

    // Same power: nothing is touched, even what someone else changed meanwhile.
    u.mover->SetRadius(5.0f);
    world.Step(0.02f);
    EXPECT_EQ(events, 2);
    // Had the scaler applied power 50 again, the radius would be back at 1.2.
    EXPECT_EQ(u.mover->radius(), 5.0f);
}

TEST(ScaleEvaluateTest, IsPlainUnclampedInterpolation) {
    EXPECT_FLOAT_EQ(DMScaleByPower::Evaluate(1.0f, 3.0f, 0.25f), 1.5f);
    // Runs on past the end: 1 + 2 * 1.5 = 4. The limit at power 100 is therefore not made by this
    // function.
    EXPECT_FLOAT_EQ(DMScaleByPower::Evaluate(1.0f, 3.0f, 1.5f), 4.0f);
    EXPECT_EQ(DMScaleByPower::Evaluate(glm::vec3(0.0f), glm::vec3(2.0f, 4.0f, 6.0f), 0.5f), glm::vec3(1, 2, 3));
}

} // namespace
} // namespace PondTest
