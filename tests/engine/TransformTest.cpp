/*
 * Checks how engine::Transform turns local position, rotation and scale into world placement and
 * back. Tables of angles and look directions pin down the axis conventions, and a small parent and
 * child pair shows how values compose, how reparenting converts them and how siblings are ordered.
 * Two further groups cover bookkeeping that other code relies on: the change count of a transform
 * and the world's count of ended kept placements. Every test builds its own World, which must
 * outlive the Transform references taken from it.
 */
#include "CaseNames.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstdint>

namespace {

using engine::Transform;

// Meant for unit axes and small positions. Angles in degrees are compared with a looser 1e-2 where
// they are read back.
constexpr float kEps = 1e-4f;

::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b, float eps = kEps) {
    // Measures the distance between the two points, not each component. A NaN makes the comparison
    // false, so it is reported as a failure.
    if (glm::length(a - b) <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                         << ", " << b.z << ")";
}

// Same rotation (q and -q are the same turn).
::testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b) {
    float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    // The dot product is the cosine of half the angle between the rotations, so this limit lets
    // through a difference of about half a degree. NaN fails here too.
    if (d > 1.0f - 1e-5f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ, |dot| = " << d;
}

struct EulerCase {
    // Pitch about x, yaw about y and roll about z, in that order. Values outside 0 to 360 are
    // allowed as input.
    glm::vec3 degrees;
    glm::vec3 forward;
    glm::vec3 right;
    glm::vec3 up;
    // The angles expected from eulerAngles(), which lie from 0 up to but not including 360. They
    // differ from the input where that is outside the range: -90 reads back as 270 and 450 as 90.
    glm::vec3 readBack;
};
// Built from the input angles alone, so two rows with equal angles would share a name, and gtest
// wants parameter names to be unique.
inline std::string CaseName(const EulerCase& c) { return "euler_" + testnames::Number(c.degrees.x) + "_" + testnames::Number(c.degrees.y) + "_" + testnames::Number(c.degrees.z); }

class TransformEuler : public ::testing::TestWithParam<EulerCase> {};

TEST_P(TransformEuler, AxesAndReadBack) {
    const EulerCase& c = GetParam();
    engine::World world;
    Transform& t = world.CreateObject("T").transform();
    t.SetEulerAngles(c.degrees);
    EXPECT_TRUE(Near(t.forward(), c.forward));
    EXPECT_TRUE(Near(t.right(), c.right));
    EXPECT_TRUE(Near(t.up(), c.up));
    EXPECT_TRUE(Near(t.eulerAngles(), c.readBack, 1e-2f));
    // Read-back angles describe the same rotation.
    EXPECT_TRUE(SameRotation(Transform::FromEuler(t.eulerAngles()), t.rotation()));
    // The heading read alone is the very same float (steering results depend on it).
    EXPECT_EQ(t.yawDegrees(), t.eulerAngles().y);
}

// Sine and cosine of 45 degrees, about 0.7071. The look-at table further down uses it as well.
const float s45 = std::sqrt(0.5f);

// The axes can be worked out by hand, as for {0, 90, 90}: the roll takes right to +y and up to -x,
// then the yaw leaves +y alone and turns -x to +z. That gives right (0, 1, 0) and up (0, 0, 1).
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformEuler,
    ::testing::Values(
        // yaw 0 looks along +z, yaw 90 along +x: forward = (sin yaw, 0, cos yaw).
        EulerCase{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}},
        EulerCase{{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {0, 90, 0}},
        EulerCase{{0, 180, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, {0, 180, 0}},
        EulerCase{{0, -90, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 270, 0}},
        EulerCase{{0, 45, 0}, {s45, 0, s45}, {s45, 0, -s45}, {0, 1, 0}, {0, 45, 0}},
        // Positive pitch tips the nose down.
        EulerCase{{30, 0, 0}, {0, -0.5f, std::sqrt(3.0f) / 2}, {1, 0, 0}, {0, std::sqrt(3.0f) / 2, 0.5f}, {30, 0, 0}},
        EulerCase{{-30, 0, 0}, {0, 0.5f, std::sqrt(3.0f) / 2}, {1, 0, 0}, {0, std::sqrt(3.0f) / 2, -0.5f}, {330, 0, 0}},
        // Roll about z turns right towards up.
        EulerCase{{0, 0, 90}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 90}},
        // Roll first, then pitch, then yaw (yaw last): the yaw still decides the heading.
        EulerCase{{0, 90, 90}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 90, 90}},
        EulerCase{{30, 90, 0}, {std::sqrt(3.0f) / 2, -0.5f, 0}, {0, 0, -1}, {0.5f, std::sqrt(3.0f) / 2, 0}, {30, 90, 0}},
        EulerCase{{0, 450, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {0, 90, 0}}), testnames::ByName());

TEST(TransformEuler, GeneralAnglesRoundTrip) {
    // A rotation has a second triple, (180 - pitch, yaw + 180, roll + 180), so comparing angles
    // needs pitches on the side that ToEuler returns. 10, 80, 45 and 300, which is -60, all lie
    // within 90 degrees of level.
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(80, 200, 350), glm::vec3(300, 10, 170), glm::vec3(45, 315, 5)}) {
        glm::vec3 back = Transform::ToEuler(Transform::FromEuler(e));
        EXPECT_TRUE(Near(back, e, 1e-2f));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    // Straight down: yaw and roll share one axis; any split must give the same rotation.
    glm::quat q = Transform::FromEuler({90, 30, 20});
    // Compared as rotations because the angles need not come back. At pitch 90 only yaw minus roll
    // counts, so {90, 10, 0} would be as good an answer as {90, 30, 20}.
    EXPECT_TRUE(SameRotation(Transform::FromEuler(Transform::ToEuler(q)), q));
}

class TransformHierarchy : public ::testing::Test {
protected:
    // Members are initialised in the order written: the objects need the world, the child needs
    // its parent, and the two references need the objects. Keep this order.
    engine::World world;
    engine::GameObject& parent = world.CreateObject("Parent");
    engine::GameObject& child = world.CreateObject("Child", &parent.transform());
    Transform& p = parent.transform();
    Transform& c = child.transform();

    // The parent is moved, turned and scaled after the child was attached, so the child's world
    // values must follow later changes of the parent.
    void SetUp() override {
        p.SetLocalPosition({10, 0, 0});
        p.SetLocalEulerAngles({0, 90, 0});
        p.SetLocalScale(2.0f);
        c.SetLocalPosition({0, 0, 1});
    }
};

// The child's local (0, 0, 1) is scaled to (0, 0, 2), turned by yaw 90 to (2, 0, 0) and moved by
// the parent's (10, 0, 0), which gives (12, 0, 0).
TEST_F(TransformHierarchy, WorldValuesComposeThroughParents) {
    // Local +z of a parent turned to +x and scaled by 2.
    EXPECT_TRUE(Near(c.position(), {12, 0, 0}));
    // Directions take the rotation only. The parent's scale of 2 must not lengthen the axis.
    EXPECT_TRUE(Near(c.forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(c.lossyScale(), {2, 2, 2}));
    EXPECT_TRUE(Near(c.eulerAngles(), {0, 90, 0}, 1e-2f));

    // A world position is stored as a local one. The offset from the parent is (0, 0, -4); undoing
    // the yaw gives (4, 0, 0) and undoing the scale (2, 0, 0).
    c.SetPosition({10, 0, -4});
    EXPECT_TRUE(Near(c.localPosition(), {2, 0, 0})); // the parent's +x points along world -z
    // World yaw 180 under a parent at yaw 90 leaves a local yaw of 90.
    c.SetRotation(Transform::FromEuler({0, 180, 0}));
    EXPECT_TRUE(Near(c.localEulerAngles(), {0, 90, 0}, 1e-2f));
    EXPECT_TRUE(Near(p.InverseTransformPoint(p.TransformPoint({1, 2, 3})), {1, 2, 3}));
    // The fourth component of 1 marks a point, so the matrix applies its translation too. The
    // result has to agree with TransformPoint.
    glm::vec4 m = p.localToWorldMatrix() * glm::vec4(0, 0, 1, 1);
    EXPECT_TRUE(Near(glm::vec3(m), p.TransformPoint({0, 0, 1})));
}

TEST_F(TransformHierarchy, SetParentKeepsOrDropsWorldPlacement) {
    auto& other = world.CreateObject("Other");
    Transform& o = other.transform();
    o.SetPosition({0, 5, 0});
    o.SetLocalScale(0.5f);

    // Taken before the reparenting as the values that the world-keeping form must reproduce.
    glm::vec3 wp = c.position();
    glm::quat wr = c.rotation();
    // With true the local values are recomputed against the new parent. To keep world scale 2
    // under a parent scaled 0.5, the local scale becomes 2 / 0.5 = 4.
    c.SetParent(&o, true);
    EXPECT_EQ(c.parent(), &o);
    EXPECT_TRUE(Near(c.position(), wp));
    EXPECT_TRUE(SameRotation(c.rotation(), wr));
    EXPECT_TRUE(Near(c.lossyScale(), {2, 2, 2}));
    EXPECT_TRUE(Near(c.localScale(), {4, 4, 4}));

    // From the world position (12, 0, 0) the parent's (0, 5, 0) is taken off, and (12, -5, 0) /
    // 0.5 gives (24, -10, 0).
    glm::vec3 local = c.localPosition();
    EXPECT_TRUE(Near(local, {24, -10, 0}));
    // With false the local numbers stay and the world placement jumps. Both child lists must be
    // updated, hence the two counts below.
    c.SetParent(&p, false);
    EXPECT_TRUE(Near(c.localPosition(), local));
    EXPECT_TRUE(Near(c.localScale(), {4, 4, 4})) << "local values are kept as they are";
    EXPECT_EQ(p.childCount(), 1u);
    EXPECT_EQ(o.childCount(), 0u);

    // An object that becomes a root joins the end of the root list, behind Parent and Other.
    c.SetParent(nullptr, true);
    EXPECT_EQ(c.parent(), nullptr);
    EXPECT_EQ(world.Roots().back(), &c);
}

// Caches of world placement (collider footprints) are kept while a transform's change count stands
// still, so it must move on for every change that reaches the world placement, whichever ancestor
// made it, and for nothing else.
TEST(TransformChangeCount, MovesOnForEveryChangeOfTheWorldPlacementOnly) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. Each gets the
        // four transforms and uses those it needs.
        void (*change)(Transform& grandparent, Transform& parent, Transform& t, Transform& other);
        bool changed;
    };
    const Case cases[] = {
        {"own position", [](Transform&, Transform&, Transform& t, Transform&) { t.SetLocalPosition({1, 2, 3}); }, true},
        {"own scale", [](Transform&, Transform&, Transform& t, Transform&) { t.SetLocalScale(2.0f); }, true},
        {"parent moved", [](Transform&, Transform& p, Transform&, Transform&) { p.SetPosition({0, 0, 4}); }, true},
        {"grandparent turned",
         [](Transform& g, Transform&, Transform&, Transform&) { g.SetLocalEulerAngles({0, 30, 0}); }, true},
        {"parent rescaled", [](Transform&, Transform& p, Transform&, Transform&) { p.SetLocalScale(3.0f); }, true},
        {"reparented", [](Transform&, Transform&, Transform& t, Transform& o) { t.SetParent(&o, false); }, true},
        {"sibling moved", [](Transform&, Transform&, Transform&, Transform& o) { o.SetPosition({5, 0, 0}); }, false},
        {"read only",
         [](Transform&, Transform&, Transform& t, Transform&) {
             (void)t.position();
             (void)t.lossyScale();
             (void)t.worldToLocalMatrix();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world per case keeps one change from affecting the next.
        engine::World world;
        Transform& g = world.CreateObject("Grandparent").transform();
        Transform& p = world.CreateObject("Parent", &g).transform();
        Transform& t = world.CreateObject("T", &p).transform();
        // Other has two roles: it is T's sibling, whose own moves must not count, and the new
        // parent in the reparenting case.
        Transform& other = world.CreateObject("Other", &p).transform();
        // The offset makes reparenting a real change. T keeps its local values there, so an Other
        // at the identity would leave T's world placement as it was.
        other.SetLocalPosition({0, 1, 0});
        p.SetLocalPosition({0, 0, 1});
        (void)t.localToWorldMatrix();
        // Taken after the setup moves and a first read of the matrix, so that a difference can
        // come only from the case's change. How far the count moves is left open.
        const std::uint32_t before = t.changeCount();
        c.change(g, p, t, other);
        EXPECT_EQ(t.changeCount() != before, c.changed);
    }
}

// A keeper trusts its copies of kept placements while the world's count of ended ones stands still,
// so every write to the transform itself, a change of parent and the object's destruction (its own or
// an ancestor's) must end the placement and be counted, once; what leaves the local values alone
// (reads, a parent moving, a sibling, activity, the keeper placing it again) must not.
TEST(TransformKeptPlacement, EndsOnEveryOwnWriteReparentingAndDestructionOnly) {
    using engine::World;
    struct Case {
        const char* name;
        void (*change)(World& world, Transform& parent, Transform& t, Transform& other);
        // True when the change must end T's kept placement, false when the placement must still be
        // kept afterwards.
        bool ends;
    };
    const Case cases[] = {
        {"local position", [](World&, Transform&, Transform& t, Transform&) { t.SetLocalPosition({1, 2, 3}); }, true},
        {"local rotation",
         [](World&, Transform&, Transform& t, Transform&) { t.SetLocalRotation(glm::quat(0.9f, 0, 0.1f, 0)); }, true},
        {"local scale", [](World&, Transform&, Transform& t, Transform&) { t.SetLocalScale(2.0f); }, true},
        {"position", [](World&, Transform&, Transform& t, Transform&) { t.SetPosition({1, 0, 0}); }, true},
        {"rotation", [](World&, Transform&, Transform& t, Transform&) { t.SetEulerAngles({0, 30, 0}); }, true},
        {"position and rotation",
         [](World&, Transform&, Transform& t, Transform&) { t.SetPositionAndRotation({1, 0, 0}, glm::quat(1, 0, 0, 0)); },
         true},
        {"plain local placement",
         [](World&, Transform&, Transform& t, Transform&) {
             // Takes the same kind of arguments as the Kept form further down, yet ends the
             // placement: which of the two is called decides, not the values.
             t.SetLocalPositionAndUnitRotation({1, 0, 0}, glm::quat(1, 0, 0, 0));
         },
         true},
        {"look at", [](World&, Transform&, Transform& t, Transform&) { t.LookAt({5, 0, 5}); }, true},
        {"reparented, world kept", [](World&, Transform&, Transform& t, Transform& o) { t.SetParent(&o); }, true},
        {"reparented, local kept", [](World&, Transform&, Transform& t, Transform& o) { t.SetParent(&o, false); }, true},
        {"made a root", [](World&, Transform&, Transform& t, Transform&) { t.SetParent(nullptr); }, true},
        {"destroyed", [](World& w, Transform&, Transform& t, Transform&) { w.DestroyImmediate(t.gameObject()); }, true},
        {"parent destroyed",
         [](World& w, Transform& p, Transform&, Transform&) { w.DestroyImmediate(p.gameObject()); }, true},
        {"destroyed at the end of the frame",
         [](World& w, Transform&, Transform& t, Transform&) {
             // The object is asked to go with Destroy, and Step then runs the frame to its end. A
             // step of zero seconds is enough.
             w.Destroy(t.gameObject());
             w.Step(0.0f);
         },
         true},
        {"placed again by its keeper",
         [](World&, Transform&, Transform& t, Transform&) {
             // The position changes from (1, 0, 1) to (2, 0, 2) and the placement still counts as
             // kept, since this is the keeper's own call.
             t.SetLocalPositionAndUnitRotationKept({2, 0, 2}, glm::quat(1, 0, 0, 0));
         },
         false},
        {"rescaled by its keeper", [](World&, Transform&, Transform& t, Transform&) { t.SetLocalScaleKept({2, 2, 2}); },
         false},
        {"read",
         [](World&, Transform&, Transform& t, Transform&) {
             (void)t.position();
             (void)t.worldToLocalMatrix();
         },
         false},
        {"parent moved", [](World&, Transform& p, Transform&, Transform&) { p.SetPosition({0, 0, 4}); }, false},
        {"sibling moved", [](World&, Transform&, Transform&, Transform& o) { o.SetPosition({5, 0, 0}); }, false},
        {"sibling index", [](World&, Transform&, Transform& t, Transform&) { t.SetAsFirstSibling(); }, false},
        {"disabled", [](World&, Transform&, Transform& t, Transform&) { t.gameObject().SetActive(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Transform& p = world.CreateObject("Parent").transform();
        Transform& t = world.CreateObject("T", &p).transform();
        Transform& other = world.CreateObject("Other", &p).transform();
        // Puts T in the kept state that each case starts from. The quaternion constructor takes w
        // first, so (1, 0, 0, 0) is the identity and has the unit length the name asks for.
        t.SetLocalPositionAndUnitRotationKept({1, 0, 1}, glm::quat(1, 0, 0, 0));
        ASSERT_TRUE(t.placementKept());
        const std::uint64_t before = world.keptPlacementEnds();
        c.change(world, p, t, other);
        // The difference must be exactly one, also where a single call writes several values, as
        // SetPositionAndRotation does.
        EXPECT_EQ(world.keptPlacementEnds() - before, c.ends ? 1u : 0u);
        // Some of the ending cases destroy T, so the reference may be read only when the placement
        // was not meant to end.
        if (!c.ends) {
            EXPECT_TRUE(t.placementKept());
        }
    }
}

// A transform never kept, or given up by its keeper, ends nothing, whatever is done to it.
TEST(TransformKeptPlacement, PlainTransformsAreNotCounted) {
    engine::World world;
    Transform& p = world.CreateObject("Parent").transform();
    Transform& t = world.CreateObject("T", &p).transform();
    t.SetLocalPositionAndUnitRotationKept({1, 0, 1}, glm::quat(1, 0, 0, 0));
    // Giving the placement up clears the kept state without counting as an end. The writes, the
    // reparenting and the destruction that follow find nothing to end.
    t.GiveUpKeptPlacement();
    EXPECT_FALSE(t.placementKept());
    t.SetPosition({1, 0, 0});
    t.SetLocalScale(2.0f);
    t.SetParent(nullptr);
    // T was made a root above, so destroying the parent would no longer take it along and each
    // object is destroyed separately.
    world.DestroyImmediate(t.gameObject());
    world.DestroyImmediate(p.gameObject());
    EXPECT_EQ(world.keptPlacementEnds(), 0u);
}

// Under a parent at the identity the local scale is read directly; once the parent leaves the identity
// (or comes back) the product must follow.
TEST(TransformChangeCount, LossyScaleFollowsAParentInAndOutOfTheIdentity) {
    engine::World world;
    Transform& p = world.CreateObject("Parent").transform();
    Transform& c = world.CreateObject("Child", &p).transform();
    c.SetLocalScale(2.0f);
    EXPECT_TRUE(Near(c.lossyScale(), {2, 2, 2}));
    // The parent leaves the identity, so 3 times the child's 2 gives 6. Going back to 1 must give
    // 2 again and not a remembered 6.
    p.SetLocalScale(3.0f);
    EXPECT_TRUE(Near(c.lossyScale(), {6, 6, 6}));
    p.SetLocalScale(1.0f);
    EXPECT_TRUE(Near(c.lossyScale(), {2, 2, 2}));
    // Here the parent is also moved and its scale differs by axis: (1, 0.5, 1) times 2 is (2, 1,
    // 2).
    p.SetLocalPosition({1, 0, 0});
    p.SetLocalScale({1, 0.5f, 1});
    EXPECT_TRUE(Near(c.lossyScale(), {2, 1, 2}));
}

TEST_F(TransformHierarchy, SetParentRefusesCycles) {
    // The child already hangs below p, so this would close a loop. The call must leave both
    // existing links as they were, and root() still ends at p.
    p.SetParent(&c);
    EXPECT_EQ(p.parent(), nullptr);
    EXPECT_EQ(c.parent(), &p);
    EXPECT_TRUE(c.IsChildOf(p));
    EXPECT_FALSE(p.IsChildOf(c));
    EXPECT_EQ(&c.root(), &p);
}

TEST_F(TransformHierarchy, SiblingIndex) {
    auto& b = world.CreateObject("B", &p);
    auto& d = world.CreateObject("D", &p);
    // Reads the child list afresh on every call, so each check below sees the order left by the
    // move before it.
    auto names = [&] {
        std::vector<std::string> out;
        for (Transform* t : p.children()) out.push_back(t->gameObject().name());
        return out;
    };
    EXPECT_THAT(names(), ::testing::ElementsAre("Child", "B", "D"));
    EXPECT_EQ(d.transform().GetSiblingIndex(), 2);
    d.transform().SetAsFirstSibling();
    EXPECT_THAT(names(), ::testing::ElementsAre("D", "Child", "B"));
    c.SetAsLastSibling();
    EXPECT_THAT(names(), ::testing::ElementsAre("D", "B", "Child"));
    // An index past the end is clamped to the last place: with three children 99 acts as 2, and B
    // moves behind Child.
    b.transform().SetSiblingIndex(99);
    EXPECT_THAT(names(), ::testing::ElementsAre("D", "Child", "B"));
    EXPECT_EQ(p.GetSiblingIndex(), 0) << "roots have sibling indices too";
}

struct LookCase {
    glm::vec3 from;
    glm::vec3 target;
    glm::vec3 worldUp;
    // The unit vector from from to target: (1, 0, 1) to (4, 0, 1) is (3, 0, 0), so (1, 0, 0) is
    // expected.
    glm::vec3 forward;
};
// All three inputs go into the name, because several rows share the same starting point or up
// vector.
inline std::string CaseName(const LookCase& c) { return "from_" + testnames::Number(c.from.x) + "_" + testnames::Number(c.from.y) + "_" + testnames::Number(c.from.z) + "_at_" + testnames::Number(c.target.x) + "_" + testnames::Number(c.target.y) + "_" + testnames::Number(c.target.z) + "_up_" + testnames::Number(c.worldUp.x) + "_" + testnames::Number(c.worldUp.y) + "_" + testnames::Number(c.worldUp.z); }

class TransformLookAt : public ::testing::TestWithParam<LookCase> {};

TEST_P(TransformLookAt, ForwardPointsAtTheTargetAndUpStaysUp) {
    const LookCase& lc = GetParam();
    engine::World world;
    Transform& t = world.CreateObject("T").transform();
    t.SetPosition(lc.from);
    t.LookAt(lc.target, lc.worldUp);
    EXPECT_TRUE(Near(t.forward(), lc.forward));
    // Unit length and a right angle to forward must hold in every row, also where worldUp is zero
    // or parallel to the view and can't fix the roll.
    EXPECT_NEAR(glm::length(t.up()), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(t.up(), t.forward()), 0.0f, 1e-4f);
    // A cross product of parallel vectors is zero, and normalising it would give NaN. The rotation
    // must stay free of that.
    EXPECT_FALSE(std::isnan(t.rotation().w));
    // Up is compared only where worldUp gives a usable direction. The length test comes first so
    // that a zero vector is never normalised, and 0.99 leaves out views within about 8 degrees of
    // worldUp.
    if (glm::length(lc.worldUp) > 0.0f && std::abs(glm::dot(lc.forward, glm::normalize(lc.worldUp))) < 0.99f) {
        EXPECT_GT(glm::dot(t.up(), lc.worldUp), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TransformLookAt,
                         ::testing::Values(LookCase{{0, 0, 0}, {0, 0, 5}, {0, 1, 0}, {0, 0, 1}},
                                           LookCase{{1, 0, 1}, {4, 0, 1}, {0, 1, 0}, {1, 0, 0}},
                                           LookCase{{0, 0, 0}, {-1, 0, -1}, {0, 1, 0}, {-s45, 0, -s45}},
                                           LookCase{{0, 0, 0}, {0, -3, 0}, {0, 1, 0}, {0, -1, 0}},
                                           // Up parallel to the view and along z: still a valid rotation.
                                           LookCase{{0, 0, 0}, {0, 0, 2}, {0, 0, 1}, {0, 0, 1}},
                                           LookCase{{0, 0, 0}, {2, 0, 0}, {0, 0, 0}, {1, 0, 0}}), testnames::ByName());

TEST(TransformLookAt, YawOfTheLookDirection) {
    engine::World world;
    Transform& t = world.CreateObject("T").transform();
    t.LookAt({1, 0, 0});
    EXPECT_NEAR(t.eulerAngles().y, 90.0f, 1e-2f);
    // Turns the same object again by direction instead of target: -z is yaw 180, whatever the
    // earlier heading was.
    t.SetForward({0, 0, -1});
    EXPECT_NEAR(t.eulerAngles().y, 180.0f, 1e-2f);
    // A copy, so that it still holds the old rotation after the call below.
    glm::quat before = t.rotation();
    t.LookAt(t.position()); // no direction: unchanged
    EXPECT_TRUE(SameRotation(t.rotation(), before));
}

} // namespace
