// A head keeps where it placed its toys; the next following step and the registry's tail pass take
// those places instead of reading the toys while the placements hold. Whatever moves a toy behind
// their backs, in any way the engine allows, must be seen by both.
#include "CaseNames.h"
#include "ToysFixture.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace PondTest {
namespace {

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class KeptTailPlacementTest;
struct Scene;
struct KeptCase {
    const char* name;
    void (*change)(Scene& scene);
};

struct Scene {
    KeptTailPlacementTest& fixture;
    Unit& owner;
    std::vector<engine::GameObject*>& tail;
    engine::Transform& container; // at the origin, holding the tail's toys
    engine::Transform& away;      // moved and turned
};

// What one following step gives from where the toys are now, made from scratch in a world of its own:
// the same way, head and settings, plain toys at the positions read from the transforms.
std::vector<glm::vec3> FollowFromScratch(const Unit& owner, float deltaTime) {
    engine::World world{1};
    engine::GameObject* unit = nullptr;
    MovableUnitPath* path = nullptr;
    SnakeHead* head = nullptr;
    {
        engine::World::BuildScope scope(world);
        unit = &world.CreateObject("Twin");
        path = &unit->AddComponent<MovableUnitPath>();
        head = &unit->AddComponent<SnakeHead>();
    }
    unit->transform().SetPosition(owner.transform().position());
    path->targetTransform = &unit->transform();
    path->Clone(*owner.path);
    head->unitPath = path;
    head->headOffset = owner.head->headOffset;
    head->tailOffset = owner.head->tailOffset;
    head->tailSmoothTime = owner.head->tailSmoothTime;
    for (const auto& ref : owner.head->tail()) {
        engine::GameObject* toy = ref.Get();
        if (toy == nullptr) continue;
        engine::Transform& twin = world.CreateObject("TwinToy").transform();
        head->GrowTail(twin);
        twin.SetPosition(toy->transform().position());
    }
    head->FollowTail(deltaTime);
    return {head->keptPositions(), head->keptPositions() + head->keptCount()};
}

class KeptTailPlacementTest : public ToysFixture, public ::testing::WithParamInterface<KeptCase> {
public:
    using ToysFixture::GiveToys;
    using ToysFixture::MakeToy;
    using ToysFixture::toys;
    using ToysFixture::world;

protected:
    // The tail pass's points are the tail toys' own water-plane positions, bit for bit.
    void ExpectTailPointsAreTheToys(const Unit& owner) {
        toys.CheckTails();
        const auto* list = toys.GetTailToys(owner.id());
        const auto* points = toys.GetTailPoints(owner.id());
        ASSERT_NE(list, nullptr);
        ASSERT_NE(points, nullptr);
        ASSERT_EQ(list->size(), points->size());
        for (std::size_t i = 0; i < list->size(); ++i) {
            const glm::vec3 p = (*list)[i]->position();
            EXPECT_TRUE(SameBits((*points)[i], glm::vec2(p.x, p.z))) << "toy " << i;
        }
    }
};

TEST_P(KeptTailPlacementTest, FollowingAndTheTailPassSeeToysMovedBehindTheirBacks) {
    Unit owner = MakeUnit(glm::vec3(0.0f));
    Register();
    FirstTick();
    engine::Transform& container = world.CreateObject("Toys").transform();
    engine::Transform& away = world.CreateObject("Away").transform();
    away.SetPosition(glm::vec3(3.0f, 0.0f, -2.0f));
    away.SetLocalEulerAngles(glm::vec3(0.0f, 40.0f, 0.0f));
    std::vector<engine::GameObject*> tail =
        GiveToys(owner, {{0, 0, -0.75f}, {0.2f, 0, -1.5f}, {0.1f, 0, -2.25f}, {-0.3f, 0, -3.0f}, {0, 0, -3.75f}});
    for (engine::GameObject* toy : tail) toy->transform().SetParent(&container);
    // The head swims on; its steps place the toys and keep the placements.
    owner.transform().SetPosition(glm::vec3(0.5f, 0.0f, 1.0f));
    for (int i = 0; i < 3; ++i) FirstTick();
    ASSERT_TRUE(owner.head->KeptPlacementsHold());
    ExpectTailPointsAreTheToys(owner);

    Scene scene{*this, owner, tail, container, away};
    GetParam().change(scene);

    ExpectTailPointsAreTheToys(owner);
    const float dt = world.time().fixedDeltaTime;
    const std::vector<glm::vec3> expected = FollowFromScratch(owner, dt);
    owner.head->FollowTail(dt);
    ASSERT_EQ(owner.head->keptCount(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_TRUE(SameBits(owner.head->keptPositions()[k], expected[k])) << "toy " << k;
    ExpectTailPointsAreTheToys(owner);
}

// With every point taken from the head, the tail's bounds still hold its outermost toy: a foreign head
// just inside its reach of that toy touches the tail, one just beyond does not.
TEST_F(KeptTailPlacementTest, AKeptTailIsTouchedAtTheEdgeOfReachOnly) {
    Unit owner = MakeUnit(glm::vec3(0.0f));
    Unit other = MakeUnit(glm::vec3(-40.0f, 0.0f, 0.0f));
    Register();
    FirstTick();
    GiveToys(owner, {{0, 0, -0.75f}, {0.6f, 0, -1.5f}, {1.4f, 0, -2.25f}, {0.2f, 0, -3.0f}, {-0.3f, 0, -3.75f}});
    owner.transform().SetPosition(glm::vec3(0.5f, 0.0f, 1.0f));
    for (int i = 0; i < 3; ++i) FirstTick();
    ASSERT_TRUE(owner.head->KeptPlacementsHold());
    const auto& tail = *toys.GetTailToys(owner.id());
    const engine::Transform* outermost = *std::max_element(
        tail.begin(), tail.end(), [](const auto* a, const auto* b) { return a->position().x < b->position().x; });
    const glm::vec3 edge = outermost->position();
    const float reach = ToysController::Reach(*other.agent);
    // Beyond first, so that a contact found just inside is a new one.
    for (const float gap : {1.001f, 0.999f}) {
        SCOPED_TRACE(gap);
        const std::size_t before = Contacts().size();
        other.transform().SetPosition(glm::vec3(edge.x + reach * gap, 0.0f, edge.z));
        toys.CheckTails();
        EXPECT_EQ(Contacts().size() > before, gap < 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, KeptTailPlacementTest,
    ::testing::Values(
        KeptCase{"nothing moved", [](Scene&) {}},
        KeptCase{"toy put elsewhere",
                 [](Scene& s) { s.tail[1]->transform().SetPosition(glm::vec3(2.0f, 0.0f, 1.0f)); }},
        KeptCase{"toy's local position",
                 [](Scene& s) { s.tail[2]->transform().SetLocalPosition(glm::vec3(-1.0f, 0.3f, 0.5f)); }},
        KeptCase{"toy turned only",
                 [](Scene& s) { s.tail[1]->transform().SetEulerAngles(glm::vec3(0.0f, 70.0f, 0.0f)); }},
        KeptCase{"tail rescaled", [](Scene& s) { s.owner.head->OnScaleChange(1.5f); }},
        KeptCase{"tail rescaled after a toy joined",
                 [](Scene& s) {
                     engine::GameObject& toy = s.fixture.MakeToy(glm::vec3(0.5f, 0.3f, 1.2f));
                     s.fixture.toys.CollectToy(toy.transform(), s.owner.transform());
                     s.tail[2]->transform().SetLocalPosition(glm::vec3(-1.0f, 0.3f, 0.5f));
                     s.owner.head->OnScaleChange(1.5f);
                 }},
        KeptCase{"container moved", [](Scene& s) { s.container.SetPosition(glm::vec3(3.0f, 0.0f, -2.0f)); }},
        KeptCase{"container turned",
                 [](Scene& s) { s.container.SetLocalEulerAngles(glm::vec3(0.0f, 40.0f, 0.0f)); }},
        KeptCase{"container moved and back",
                 [](Scene& s) {
                     s.container.SetPosition(glm::vec3(3.0f, 0.0f, -2.0f));
                     (void)s.tail[0]->transform().position();
                     s.container.SetPosition(glm::vec3(0.0f));
                 }},
        KeptCase{"toy moved under a placed parent",
                 [](Scene& s) { s.tail[3]->transform().SetParent(&s.away, false); }},
        KeptCase{"toy made a root", [](Scene& s) { s.tail[0]->transform().SetParent(nullptr); }},
        KeptCase{"toy destroyed", [](Scene& s) { s.fixture.world.DestroyImmediate(*s.tail[1]); }},
        KeptCase{"first and last toys destroyed",
                 [](Scene& s) {
                     s.fixture.world.DestroyImmediate(*s.tail[0]);
                     s.fixture.world.DestroyImmediate(*s.tail[4]);
                 }},
        KeptCase{"container destroyed", [](Scene& s) { s.fixture.world.DestroyImmediate(s.container.gameObject()); }},
        KeptCase{"toy disabled", [](Scene& s) { s.tail[2]->SetActive(false); }},
        KeptCase{"toy collected",
                 [](Scene& s) {
                     engine::GameObject& toy = s.fixture.MakeToy(glm::vec3(0.5f, 0.0f, 1.2f));
                     s.fixture.toys.CollectToy(toy.transform(), s.owner.transform());
                 }},
        KeptCase{"ring toy inserted",
                 [](Scene& s) { s.fixture.GiveToys(s.owner, {{1.0f, 0.0f, 2.0f}, {1.5f, 0.0f, 2.5f}}); }}),
    testnames::ByName{});

} // namespace
} // namespace PondTest
