/*
 * Drives a unit's recorded way and its tail of toys, by hand or through world ticks, and compares
 * the results with positions worked out from the geometry. The path stores nodes newest first as
 * the head moves; the head takes points on that way to place and turn its toys. Tests that need
 * one exact step lay nodes with InsertNode and call FollowTail or the walks directly, while the
 * settling test runs world.Step. Each incremental walk here starts with OnUpdateFollowersStart and
 * then asks for distances that never shrink. The last two tests cover releasing a tail and
 * FollowByDistance.
 */
#include "units/VectorExpect.h"
#include "ToysFixture.h"

#include "game/units/FollowByDistance.h"

#include <glm/gtc/epsilon.hpp>

#include <cmath>
#include <cstring>
#include <vector>

namespace PondTest {
namespace {

constexpr float kTick = 0.02f;

// A unit with only a recorded way and a tail, started at the origin.
class PathFixture : public ::testing::Test {
protected:
    engine::World world{3};
    engine::GameObject* unit = nullptr;
    MovableUnitPath* path = nullptr;
    SnakeHead* head = nullptr;

    // The components are linked to each other before the first step runs. The way then holds one
    // node, at the origin, which the tests count on: StraightWay(3) makes four nodes.
    void SetUp() override {
        {
            engine::World::BuildScope scope(world);
            unit = &world.CreateObject("Unit");
            path = &unit->AddComponent<MovableUnitPath>();
            path->targetTransform = &unit->transform();
            head = &unit->AddComponent<SnakeHead>();
            head->unitPath = path;
        }
        world.Step(kTick);
    }

    engine::Transform& Toy(const glm::vec3& position) {
        engine::GameObject& toy = world.CreateObject("Toy");
        toy.transform().SetPosition(position);
        return toy.transform();
    }

    // The head swims in a straight line along +z to `length`, with a node every unit.
    void StraightWay(int length) {
        // No tick runs, and the head ends exactly on the newest node, so offsets read directly:
        // after StraightWay(5), 0.75 behind the head is z = 4.25.
        for (int z = 1; z <= length; ++z) path->InsertNode(glm::vec3(0, 0, static_cast<float>(z)));
        unit->transform().SetPosition(glm::vec3(0, 0, static_cast<float>(length)));
    }
};

TEST_F(PathFixture, RecordsNodesOnlyBeyondTheSpacingAndKeepsTheNewestUpToTheCap) {
    ASSERT_EQ(path->GetNodes().size(), 1u);
    unit->transform().SetPosition(glm::vec3(0, 0, 0.2f));
    world.Step(kTick);
    EXPECT_EQ(path->GetNodes().size(), 1u);
    // Only 0.1 from the last position but 0.3 from the last node: the spacing is measured from the
    // node, so slow swimming still gets recorded.
    unit->transform().SetPosition(glm::vec3(0, 0, 0.3f));
    world.Step(kTick);
    ASSERT_EQ(path->GetNodes().size(), 2u);
    EXPECT_FLOAT_EQ(path->GetNodes()[0].distToNext, 0.3f);
    EXPECT_EQ(path->GetNodes()[1].distToNext, 0.0f);

    // Ten moves beyond the spacing overflow a cap of five, so the oldest nodes drop off and x = 10
    // down to 6 remain.
    path->maxNodesCount = 5;
    for (int i = 1; i <= 10; ++i) {
        unit->transform().SetPosition(glm::vec3(static_cast<float>(i), 0, 0));
        world.Step(kTick);
    }
    ASSERT_EQ(path->GetNodes().size(), 5u);
    EXPECT_EQ(path->GetNodes().front().position, glm::vec3(10, 0, 0));
    EXPECT_EQ(path->GetNodes().back().position, glm::vec3(6, 0, 0));
}

TEST_F(PathFixture, HeadAtRestAddsNoNodes) {
    StraightWay(3);
    const std::size_t nodes = path->GetNodes().size();
    for (int i = 0; i < 20; ++i) world.Step(kTick);
    EXPECT_EQ(path->GetNodes().size(), nodes);
}

struct WalkCase {
    float offset;
    glm::vec3 expected;
};

// A way with a corner: the origin, then (2, 0, 0), then (2, 0, 1); the head at (2, 0, 2.5).
TEST_F(PathFixture, IncrementalWalkMatchesFreshWalksIncludingBeyondTheWay) {
    path->InsertNode(glm::vec3(2, 0, 0));
    path->InsertNode(glm::vec3(2, 0, 1));
    unit->transform().SetPosition(glm::vec3(2, 0, 2.5f));
    // Offset 3.0, for example: 1.5 from the head to the newest node, 1 more to the corner, then
    // 0.5 back along x from 2 gives 1.5. The whole way is 1.5 + 1 + 2 = 4.5 long, so 7 and 50 stay
    // at the origin.
    const WalkCase cases[] = {
        {0.0f, {2, 0, 2.5f}},  {0.5f, {2, 0, 2.0f}},  {1.5f, {2, 0, 1.0f}}, {2.0f, {2, 0, 0.5f}},
        {2.5f, {2, 0, 0.0f}},  {3.0f, {1.5f, 0, 0}},  {4.0f, {0.5f, 0, 0}}, {4.5f, {0, 0, 0}},
        {7.0f, {0, 0, 0}},     {50.0f, {0, 0, 0}},
    };

    // One start for all offsets, so each call may go on from where the last one stopped; the
    // second loop restarts every time and must give the same points.
    path->OnUpdateFollowersStart();
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.offset);
        ExpectNear(path->GetPositionWithOffset(c.offset), c.expected);
    }
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.offset);
        path->OnUpdateFollowersStart();
        ExpectNear(path->GetPositionWithOffset(c.offset), c.expected);
    }
}

// A long winding swim, many times the node buffer, with the cap lowered and raised on the way: the
// way always holds the newest nodes up to the cap, and the one-call walk gives every follower the
// very bits the step-by-step walk gives (on the way, at its start, and beyond it).
TEST_F(PathFixture, LongSwimsKeepTheNewestNodesAndBothWalksAgreeBitForBit) {
    struct Phase {
        int adds;
        int cap;
    };
    // Raising the cap can't bring back nodes dropped under a lower one. Each phase that raises it
    // therefore adds more nodes than the new cap, such as 2500 for 1500, and ends with a full way.
    const Phase phases[] = {{300, 100}, {2500, 1500}, {1200, 40}, {5000, 2100}, {10, 2}, {3000, 700}};
    std::vector<glm::vec3> added;
    int step = 0;
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.cap);
        path->maxNodesCount = phase.cap;
        for (int i = 0; i < phase.adds; ++i, ++step) {
            const float a = 0.013f * static_cast<float>(step);
            const glm::vec3 p(10.0f * std::cos(a) + 0.1f * static_cast<float>(step % 7), 0.0f, 10.0f * std::sin(3.0f * a));
            path->InsertNode(p);
            added.push_back(p);
        }
        const auto& nodes = path->GetNodes();
        // The extra one is the origin node from SetUp, which is not in `added`.
        ASSERT_EQ(nodes.size(), std::min(added.size() + 1, static_cast<std::size_t>(phase.cap)));
        for (std::size_t i = 0; i < nodes.size() && i < added.size(); ++i)
            ASSERT_EQ(nodes[i].position, added[added.size() - 1 - i]) << "node " << i;
        EXPECT_EQ(nodes.back().position, nodes[nodes.size() - 1].position);
        for (std::size_t i = 0; i + 1 < nodes.size(); ++i)
            ASSERT_EQ(nodes[i].distToNext, glm::length(nodes[i].position - nodes[i + 1].position)) << "node " << i;

        // Puts the head about 0.11 off the newest node, so walks begin on a stretch that no stored
        // distance covers; the walk at 0.05 stays within it.
        unit->transform().SetPosition(added.back() + glm::vec3(0.1f, 0.0f, 0.05f));
        // A long tail, a start at the head itself, three followers on one spot (step 0), and
        // strides of 40 that reach 2 + 19 * 40 = 762. With the cap at 2, most of these followers
        // lie beyond the way.
        const struct {
            float first;
            float step;
            std::size_t count;
        } walks[] = {{0.75f, 0.75f, 500}, {0.0f, 0.3f, 7}, {0.05f, 0.0f, 3}, {2.0f, 40.0f, 20}};
        for (const auto& w : walks) {
            std::vector<glm::vec3> bulk(w.count);
            path->PointsAlongWay(w.first, w.step, w.count, bulk.data());
            path->OnUpdateFollowersStart();
            float distance = w.first;
            for (std::size_t k = 0; k < w.count; ++k) {
                const glm::vec3 one = path->GetPositionWithOffset(distance);
                ASSERT_EQ(std::memcmp(&one, &bulk[k], sizeof one), 0) << "follower " << k << " of step " << w.step;
                // Summed rather than computed as first + k * step: the two can round differently,
                // and the bits have to match.
                distance += w.step;
            }
        }
    }
}

TEST_F(PathFixture, CloneCopiesTheOthersNodes) {
    StraightWay(4);
    engine::GameObject& other = world.CreateObject("Other");
    auto& copy = other.AddComponent<MovableUnitPath>();
    copy.Clone(*path);
    ASSERT_EQ(copy.GetNodes().size(), path->GetNodes().size());
    EXPECT_EQ(copy.GetNodes().front().position, glm::vec3(0, 0, 4));
    EXPECT_EQ(copy.GetNodes().back().position, path->GetNodes().back().position);
    EXPECT_EQ(copy.GetNodes()[1].distToNext, path->GetNodes()[1].distToNext);
}

TEST_F(PathFixture, OneFollowingStepUsesTheSmoothingFactorAndFacesTheHead) {
    path->InsertNode(glm::vec3(0, 0, 3));
    unit->transform().SetPosition(glm::vec3(0, 0, 3));
    engine::Transform& toy = Toy(glm::vec3(2.0f, 0.4f, 1.0f));
    head->GrowTail(toy);

    head->FollowTail(kTick);

    // Target (0, 0.4, 2.25); x = 2 * 0.02 / 0.3, keep = (1 + x) / (1 + x + 0.48 x^2 + 0.235 x^3) = 0.992043.
    const glm::vec3 expected(1.984086f, 0.4f, 1.009946f);
    // From the toy's start, x = 2 * 0.992043 and z = 2.25 + (1 - 2.25) * 0.992043; the height
    // stays the toy's own.
    ExpectNear(toy.position(), expected);
    // The head is at height 0, but the aim point takes the toy's height, so the toy turns without
    // tilting.
    const glm::vec3 ahead(0.0f, 0.4f, 3.0f);
    ExpectNear(toy.forward(), glm::normalize(ahead - expected));
}

TEST_F(PathFixture, ToysAtRestSettleOnTheWayAndGatherAtItsEnd) {
    StraightWay(5);
    std::vector<engine::Transform*> tail;
    for (int i = 0; i < 8; ++i) {
        tail.push_back(&Toy(glm::vec3(3.0f, 0.0f, 0.0f)));
        head->GrowTail(*tail.back());
    }
    // Smoothing restarts from rest every tick, so the toys close about 0.8 % of their gap per tick.
    for (int i = 0; i < 2500; ++i) world.Step(kTick);

    // Toy k sits headOffset + k x tailOffset behind the head; beyond the 5-unit way they wait at its start.
    const float expectedZ[] = {4.25f, 3.5f, 2.75f, 2.0f, 1.25f, 0.5f, 0.0f, 0.0f};
    // After 2500 ticks only about 0.992^2500, or 2e-9, of each gap is left, far below the
    // tolerance.
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        ExpectNear(tail[static_cast<std::size_t>(k)]->position(), glm::vec3(0, 0, expectedZ[k]), 1e-3f);
    }
    // Settled: no more movement or turning, every toy facing the one ahead (+z).
    std::vector<glm::vec3> before;
    std::vector<glm::quat> turns;
    for (auto* t : tail) {
        before.push_back(t->position());
        turns.push_back(t->rotation());
    }
    world.Step(kTick);
    for (std::size_t k = 0; k < tail.size(); ++k) {
        ExpectNear(tail[k]->position(), before[k], 1e-5f);
        // Compared by component, so a flip to the negated quaternion, though the same turn, fails
        // too.
        EXPECT_TRUE(glm::all(glm::epsilonEqual(tail[k]->rotation(), turns[k], 1e-5f)));
    }
    for (std::size_t k = 0; k < 7; ++k) ExpectNear(tail[k]->forward(), glm::vec3(0, 0, 1), 1e-3f);
    // The last two share a spot: the last one keeps the rotation of the toy before it.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(tail[7]->rotation(), tail[6]->rotation(), 1e-6f)));
}

TEST_F(PathFixture, ToyAlreadyAtItsTargetStaysAndFacesTheHead) {
    StraightWay(3);
    engine::Transform& toy = Toy(glm::vec3(0, 0, 2.25f));
    head->GrowTail(toy);
    head->FollowTail(kTick);
    ExpectNear(toy.position(), glm::vec3(0, 0, 2.25f), 1e-6f);
    ExpectNear(toy.forward(), glm::vec3(0, 0, 1));
}

// With no tick in between, the positions are GrowTail's own doing: the first toy stays where it
// lay, the next goes to the last toy's spot. GetTail gives the toy nearest the head, not the end.
TEST_F(PathFixture, GrowingPutsTheNewToyAtTheTailsEnd) {
    EXPECT_EQ(head->GetTail(), nullptr);
    engine::Transform& first = Toy(glm::vec3(5, 0, 5));
    engine::Transform& second = Toy(glm::vec3(9, 0, 9));
    head->GrowTail(first);
    EXPECT_EQ(first.position(), glm::vec3(5, 0, 5));
    head->GrowTail(second);
    EXPECT_EQ(second.position(), glm::vec3(5, 0, 5));
    EXPECT_EQ(head->GetTail(), &first);
}

TEST_F(PathFixture, InsertingPutsTheToyFirstAndAddsAPathNode) {
    engine::Transform& old = Toy(glm::vec3(1, 0, 1));
    engine::Transform& inserted = Toy(glm::vec3(0, 0, 0));
    head->GrowTail(old);
    const std::size_t nodes = path->GetNodes().size();
    // The given point becomes the newest node, so the way now leads through it.
    head->InsertTail(inserted, glm::vec3(3, 0, 0));
    EXPECT_EQ(head->GetTail(), &inserted);
    ASSERT_EQ(path->GetNodes().size(), nodes + 1);
    EXPECT_EQ(path->GetNodes().front().position, glm::vec3(3, 0, 0));
}

TEST_F(PathFixture, RescalingSetsScaleAndWaterHeight) {
    engine::Transform& a = Toy(glm::vec3(1, 0.3f, 1));
    engine::Transform& b = Toy(glm::vec3(2, 0, 2));
    head->GrowTail(a);
    head->GrowTail(b);
    // Both toys get the same height whatever they had before (0.3 and 0), and keep their place on
    // the water.
    head->OnScaleChange(1.5f);
    for (engine::Transform* t : {&a, &b}) {
        EXPECT_EQ(t->localScale(), glm::vec3(1.5f));
        EXPECT_FLOAT_EQ(t->localPosition().y, 0.05f);
    }
    EXPECT_EQ(a.localPosition().x, 1.0f);
}

class ReleaseTest : public ToysFixture {};

TEST_F(ReleaseTest, ReleasingSkipsDestroyedToysAndFreesTheRest) {
    Unit u = MakeUnit(glm::vec3(0.0f));
    Register();
    FirstTick();
    auto tail = GiveToys(u, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    // Destroyed from the middle of the tail, so the release has to get past it to free the third
    // toy.
    world.DestroyImmediate(*tail[1]);
    u.head->ReleaseTail();
    EXPECT_EQ(u.head->GetTailCount(), 0u);
    EXPECT_TRUE(tail[0]->GetComponent<DMToy>()->IsFree());
    EXPECT_TRUE(tail[2]->GetComponent<DMToy>()->IsFree());
}

TEST(FollowByDistanceTest, KeepsItsDistanceBehindTheTargetAndLooksAtIt) {
    engine::World world;
    engine::GameObject& target = world.CreateObject("Target");
    target.transform().SetPosition(glm::vec3(0, 0, 10));
    engine::GameObject& follower = world.CreateObject("Follower");
    auto& follow = follower.AddComponent<FollowByDistance>();
    follow.SetTarget(&target.transform(), 2.0f);
    for (int i = 0; i < 300; ++i) world.Step(kTick);
    ExpectNear(follower.transform().position(), glm::vec3(0, 0, 8), 1e-2f);
    ExpectNear(follower.transform().forward(), glm::vec3(0, 0, 1));

    // Within the distance it stays put (and keeps looking).
    target.transform().SetPosition(glm::vec3(1, 0, 8));
    // The target is now about 1 away, less than the 2 asked for, so only the facing may change,
    // from +z to +x.
    const glm::vec3 before = follower.transform().position();
    world.Step(kTick);
    ExpectNear(follower.transform().position(), before, 1e-6f);
    ExpectNear(follower.transform().forward(), glm::vec3(1, 0, 0));
}

} // namespace
} // namespace PondTest
