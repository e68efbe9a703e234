/*
 * Drives CharacterMover through free moves, walls, other movers, triggers, layers and parents, and
 * checks where it stops and whom it reports. Move acts at once, so most tests read the position
 * straight after it without a physics step. A blocked mover stops with its radius and a thin skin
 * between its centre and the obstacle, and the expected positions are built from that sum. The
 * later tests change walls or units between moves, to prove that shapes kept from an earlier move
 * are not used once they are out of date.
 */
#include "PhysicsFixture.h"

#include "engine/physics/IControllerHitListener.h"
#include "engine/scene/ObjectTemplate.h"

#include <vector>

using namespace engine;
using physics_test::PhysicsTest;

namespace {

// Smaller than the 0.01 skin, so a stop that left the skin out would fail.
constexpr float kEps = 1e-3f;

// Hears hits as a component on the mover's own object, beside the callback set with
// SetHitCallback. Both routes are expected to deliver the same hits.
class HitRecorder : public Component, public IControllerHitListener {
public:
    std::vector<ControllerHit> hits;
    void OnControllerHit(const ControllerHit& hit) override { hits.push_back(hit); }
};

} // namespace

TEST_F(PhysicsTest, FreeMoveKeepsHeightAndIgnoresVerticalMotion) {
    CharacterMover& m = AddMover("unit", {1, 0.25f, 2});
    // The 3 units upwards are dropped: y stays 0.25 and lastMotion reports 0 for it.
    EXPECT_EQ(m.Move({0.5f, 3.0f, -1.0f}), CollisionNone);
    const glm::vec3 p = m.transform().position();
    EXPECT_NEAR(p.x, 1.5f, kEps);
    EXPECT_NEAR(p.y, 0.25f, kEps);
    EXPECT_NEAR(p.z, 1.0f, kEps);
    // Grounded although there is no floor in this world.
    EXPECT_TRUE(m.isGrounded());
    EXPECT_NEAR(m.lastMotion().x, 0.5f, kEps);
    EXPECT_NEAR(m.lastMotion().y, 0.0f, kEps);
}

// A diagonal push into a wall keeps the motion along the wall, whatever the wall's turn.
TEST_F(PhysicsTest, SlidesAlongWalls) {
    struct Case {
        const char* name;
        float yaw;  // of the wall
    };
    for (const Case& c : {Case{"axis aligned", 0.0f}, Case{"turned 30 degrees", 30.0f}, Case{"turned 135", 135.0f}}) {
        SCOPED_TRACE(c.name);
        // A world for each case, so that walls and units of the previous turn are not in the way.
        World w;
        // The first Get creates the physics world; without one the mover would pass through the
        // wall.
        w.Get<PhysicsWorld>();
        GameObject& wallObj = w.CreateObject("wall");
        wallObj.transform().SetEulerAngles({0, c.yaw, 0});
        // The wall's local +x face sits 2 units from the origin along its local x axis.
        const glm::vec3 localX = wallObj.transform().right();
        wallObj.transform().SetPosition(localX * 2.5f);
        auto& wall = wallObj.AddComponent<BoxCollider>(glm::vec3(1, 4, 20));
        GameObject& unit = w.CreateObject("unit");
        auto& mover = unit.AddComponent<CharacterMover>(0.5f, 2.0f);
        std::vector<Collider*> hit;
        mover.SetHitCallback([&](const ControllerHit& h) { hit.push_back(h.collider); });

        const glm::vec3 along = wallObj.transform().forward();
        // Twenty pushes ask for 5 units into the wall and 5 along it. The first part ends near
        // 1.49, while more than 4 of the second must survive.
        for (int i = 0; i < 20; ++i) mover.Move((localX + along) * 0.25f);

        const glm::vec3 p = unit.transform().position();
        // Projecting on the wall's own axis gives the distance towards it whatever its yaw, so one
        // expected value serves the three cases.
        const float depth = glm::dot(p, localX);
        EXPECT_NEAR(depth, 2.0f - 0.5f - mover.skinWidth(), 2e-3f) << "stops at the face, radius and skin off";
        EXPECT_GT(glm::dot(p, along), 4.0f) << "keeps sliding along the wall";
        ASSERT_FALSE(hit.empty());
        EXPECT_EQ(hit.front(), &wall);
        // The flags describe the last move, which was still pushing against the wall.
        EXPECT_EQ(mover.collisionFlags(), CollisionSides);
    }
}

// The inner faces are at x = 2 and z = 2, so the unit ends near 1.49 on both axes. Sliding along
// one wall must not carry it through the other.
TEST_F(PhysicsTest, StopsInACornerAndAgainstASphere) {
    AddBox("east", {3, 0, 0}, {2, 4, 10});
    AddBox("north", {0, 0, 3}, {10, 4, 2});
    CharacterMover& m = AddMover("unit", {0, 0, 0});
    for (int i = 0; i < 10; ++i) m.Move({0.5f, 0, 0.5f});
    glm::vec3 p = m.transform().position();
    EXPECT_NEAR(p.x, 1.5f, 0.02f);
    EXPECT_NEAR(p.z, 1.5f, 0.02f);

    auto& rock = AddSphere("rock", {0, 0, -4}, 1.0f);
    CharacterMover& n = AddMover("other", {0, 0, -1});
    HitRecorder& rec = n.gameObject().AddComponent<HitRecorder>();
    n.Move({0, 0, -3});
    // The radii 1 and 0.5 keep the centres 1.5 apart, and the skin adds to that: z is about -2.49.
    EXPECT_NEAR(n.transform().position().z, -4.0f + 1.5f + n.skinWidth(), 2e-3f);
    ASSERT_EQ(rec.hits.size(), 1u);
    EXPECT_EQ(rec.hits[0].collider, &rock);
    EXPECT_EQ(&rec.hits[0].gameObject(), &rock.gameObject());
    EXPECT_NEAR(rec.hits[0].normal.z, 1.0f, kEps);
    // Set only when the obstacle is a mover; a rock has none.
    EXPECT_EQ(rec.hits[0].otherMover(), nullptr);
}

TEST_F(PhysicsTest, StopsAgainstAnotherMoverWithoutPushingAndNamesIt) {
    CharacterMover& a = AddMover("a", {0, 0, 0});
    CharacterMover& b = AddMover("b", {2, 0, 0});
    b.gameObject().SetTag("Unit");
    HitRecorder& rec = a.gameObject().AddComponent<HitRecorder>();
    std::vector<ControllerHit> fromCallback;
    a.SetHitCallback([&](const ControllerHit& h) { fromCallback.push_back(h); });

    // The sideways 0.2 would make the unit slide if b were a wall. Against a mover the motion ends
    // at the contact.
    a.Move({3, 0, 0.2f});
    EXPECT_NEAR(a.transform().position().x, 1.0f - a.skinWidth(), 0.02f) << "no sliding round a mover";
    EXPECT_NEAR(b.transform().position().x, 2.0f, 1e-6f) << "movers never push";
    ASSERT_EQ(fromCallback.size(), 1u);
    ASSERT_EQ(rec.hits.size(), 1u);
    EXPECT_EQ(fromCallback[0].collider, &b);
    EXPECT_EQ(fromCallback[0].otherMover(), &b);
    EXPECT_EQ(fromCallback[0].controller, &a);
    EXPECT_TRUE(fromCallback[0].gameObject().CompareTag("Unit"));

    // Still touching: pushing on reports the contact again on every move, and nothing moves.
    const glm::vec3 before = a.transform().position();
    a.Move({0.1f, 0, 0});
    a.Move({0.1f, 0, 0});
    // One hit from the first move and one from each of the two pushes: a blocked move reports even
    // when it covers no distance.
    EXPECT_EQ(fromCallback.size(), 3u);
    EXPECT_NEAR(glm::distance(a.transform().position(), before), 0.0f, 1e-4f);
    // Moving away is free and reports nothing.
    a.Move({-0.5f, 0, 0});
    EXPECT_NEAR(a.transform().position().x, before.x - 0.5f, kEps);
    EXPECT_EQ(fromCallback.size(), 3u);
}

// The centres are 0.5 apart where the radii need 1. Moving deeper is blocked and reported, moving
// out is free and silent, so units that start inside each other are not stuck. The overlap itself
// is not pushed apart.
TEST_F(PhysicsTest, OverlappingMoversCanSeparate) {
    CharacterMover& a = AddMover("a", {0, 0, 0});
    AddMover("b", {0.5f, 0, 0});
    int hits = 0;
    a.SetHitCallback([&](const ControllerHit&) { ++hits; });
    a.Move({0.2f, 0, 0});
    EXPECT_NEAR(a.transform().position().x, 0.0f, 1e-5f);
    EXPECT_EQ(hits, 1);
    a.Move({-0.2f, 0, 0});
    EXPECT_NEAR(a.transform().position().x, -0.2f, 1e-5f);
    EXPECT_EQ(hits, 1);
}

TEST_F(PhysicsTest, RadiusChangesTakeEffectAtOnce) {
    AddBox("wall", {5, 0, 0}, {2, 4, 10});
    CharacterMover& m = AddMover("unit", {0, 0, 0});
    m.Move({10, 0, 0});
    EXPECT_NEAR(m.transform().position().x, 4.0f - 0.5f - m.skinWidth(), 2e-3f);
    // The unit stands at about 3.49, so the larger radius reaches 4.69, well past the face at x =
    // 4. The next move ends at about 2.79, behind where it began, although it asked to go forward.
    m.SetRadius(1.2f);
    m.Move({0.3f, 0, 0});  // now inside the wall: pushed out, then blocked
    EXPECT_NEAR(m.transform().position().x, 4.0f - 1.2f - m.skinWidth(), 2e-3f);
    EXPECT_NEAR(m.worldRadius(), 1.2f, 1e-6f);
    m.transform().SetLocalScale(2.0f);
    // The radius set stays 1.2 and the world radius is worked out from the scale: 1.2 * 2 = 2.4.
    EXPECT_NEAR(m.worldRadius(), 2.4f, 1e-6f) << "scaled by the object's scale";
}

TEST_F(PhysicsTest, DisabledCollidersAreIgnored) {
    CharacterMover& a = AddMover("a", {0, 0, 0});
    CharacterMover& b = AddMover("b", {2, 0, 0});
    BoxCollider& wall = AddBox("wall", {5, 0, 0}, {1, 4, 10});
    int hits = 0;
    a.SetHitCallback([&](const ControllerHit&) { ++hits; });

    // Two ways to take an obstacle out: b loses only its collider, while the wall's whole object
    // is made inactive. Both lie on the path to x = 6.
    b.SetColliderEnabled(false);
    EXPECT_FALSE(b.colliderEnabled());
    wall.gameObject().SetActive(false);
    a.Move({6, 0, 0});
    EXPECT_NEAR(a.transform().position().x, 6.0f, kEps);
    EXPECT_EQ(hits, 0);

    // A disabled mover does not move either.
    EXPECT_EQ(b.Move({1, 0, 0}), CollisionNone);
    EXPECT_NEAR(b.transform().position().x, 2.0f, 1e-6f);

    // Back on, both block again.
    b.SetColliderEnabled(true);
    wall.gameObject().SetActive(true);
    // Placed back at the start by its transform, not by a move, so nothing on the way is hit.
    a.transform().SetPosition({0, 0, 0});
    a.Move({3, 0, 0});
    EXPECT_NEAR(a.transform().position().x, 1.0f - a.skinWidth(), 2e-3f);
    EXPECT_EQ(hits, 1);
}

TEST_F(PhysicsTest, IgnoredLayerPairsPassThrough) {
    ASSERT_TRUE(world.Get<LayerNames>().Define(9, "Walls"));
    CharacterMover& a = AddMover("a", {0, 0, 0});
    BoxCollider& wall = AddBox("wall", {2, 0, 0}, {1, 4, 10});
    wall.gameObject().SetLayer(9);
    physics.IgnoreLayerCollision(0, 9);
    // Asked in the reverse order on purpose: the pair counts the same both ways round.
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(9, 0));
    a.Move({4, 0, 0});
    EXPECT_NEAR(a.transform().position().x, 4.0f, kEps);
    // Passing false makes the pair collide again. The unit now stands beyond the wall and returns
    // from the other side, so it stops at the face at x = 2.5 plus its radius and skin.
    physics.IgnoreLayerCollision(0, 9, false);
    a.Move({-4, 0, 0});
    EXPECT_NEAR(a.transform().position().x, 2.5f + 0.5f + a.skinWidth(), 2e-3f);
}

// Triggers, planes and shapes under the mover's centre (a flat water box) never block.
TEST_F(PhysicsTest, TriggersPlanesAndLowShapesDoNotBlock) {
    AddBox("coin", {1, 0, 0}, {1, 1, 1}, 0.0f, true);
    AddSphere("gem", {2, 0, 0}, 0.5f, true);
    // Its top is at y = 0, level with the mover's centre, and it lies under the whole path. If it
    // blocked, the unit could not move at all.
    AddBox("water box", {0, -0.5f, 0}, {100, 1, 100});
    GameObject& water = world.CreateObject("water");
    water.AddComponent<PlaneCollider>();
    // The box spans y from 2.5 to 3.5, over the path at x = 4.
    AddBox("wall above", {4, 3.0f, 0}, {1, 1, 10});  // starts above the mover's top (y 1)
    CharacterMover& m = AddMover("unit", {0, 0, 0});
    int hits = 0;
    m.SetHitCallback([&](const ControllerHit&) { ++hits; });
    m.Move({5, 0, 0});
    EXPECT_NEAR(m.transform().position().x, 5.0f, kEps);
    EXPECT_EQ(hits, 0);
}

TEST_F(PhysicsTest, MovesWithinRotatedAndScaledParents) {
    GameObject& level = world.CreateObject("level");
    level.transform().SetPosition({10, 0, 0});
    level.transform().SetEulerAngles({0, 90, 0});
    GameObject& unit = world.CreateObject("unit", &level.transform());
    unit.transform().SetLocalPosition({0, 0, 0});
    auto& m = unit.AddComponent<CharacterMover>(0.5f, 2.0f);
    AddBox("wall", {13, 0, 0}, {1, 4, 10});
    // The motion is in world axes. The parent is turned by 90 degrees, so if it were taken in
    // local axes the unit would leave along z and miss the wall.
    m.Move({5, 0, 0});
    // The unit starts at x = 10, where its parent stands, and the wall's near face is at 12.5.
    EXPECT_NEAR(unit.transform().position().x, 12.5f - 0.5f - m.skinWidth(), 2e-3f);
    EXPECT_NEAR(unit.transform().position().z, 0.0f, 1e-4f);
}

TEST(PhysicsWithoutWorld, MoversMoveFreelyWithoutAPhysicsWorld) {
    World world;
    GameObject& unit = world.CreateObject("unit");
    auto& m = unit.AddComponent<CharacterMover>();
    // Adding a mover does not create a physics world, and its moves are then plain displacements.
    EXPECT_EQ(m.physicsWorld(), nullptr);
    m.Move({1, 0, 2});
    EXPECT_NEAR(unit.transform().position().z, 2.0f, 1e-6f);
}

TEST(PhysicsWithoutWorld, PhysicsWorldPicksUpCollidersEnabledBeforeIt) {
    World world;
    GameObject& wallObj = world.CreateObject("wall");
    wallObj.transform().SetPosition({2, 0, 0});
    wallObj.AddComponent<BoxCollider>(glm::vec3(1, 4, 10));
    GameObject& unit = world.CreateObject("unit");
    auto& m = unit.AddComponent<CharacterMover>();
    // Created last on purpose: the wall and the mover were enabled before it and must both be
    // found, which makes the count 2.
    PhysicsWorld& physics = world.Get<PhysicsWorld>();
    EXPECT_EQ(physics.colliderCount(), 2u);
    m.Move({3, 0, 0});
    // The wall's face is at x = 1.5; an unblocked move would end at 3.
    EXPECT_LT(unit.transform().position().x, 1.5f);
}

// Each world has its own physics: a wall in one never stops a mover in the other.
TEST(PhysicsWithoutWorld, TwoWorldsNeverShareAPhysicsWorld) {
    World first, second;
    PhysicsWorld& a = first.Get<PhysicsWorld>();
    PhysicsWorld& b = second.Get<PhysicsWorld>();
    EXPECT_NE(&a, &b);
    EXPECT_EQ(&first.Get<PhysicsWorld>(), &a);
    EXPECT_EQ(PhysicsWorld::Find(second), &b);
    GameObject& wallObj = first.CreateObject("wall");
    wallObj.transform().SetPosition({2, 0, 0});
    wallObj.AddComponent<BoxCollider>(glm::vec3(1, 4, 10));
    GameObject& unit = second.CreateObject("unit");
    auto& m = unit.AddComponent<CharacterMover>();
    EXPECT_EQ(m.physicsWorld(), &b);
    EXPECT_EQ(a.colliderCount(), 1u);
    EXPECT_EQ(b.colliderCount(), 1u);
    // Passes x = 2, where the first world's wall stands, and must not be stopped.
    m.Move({3, 0, 0});
    EXPECT_NEAR(unit.transform().position().x, 3.0f, 1e-6f);
    second.Destroy(unit);
    // The count is read after a step, so removal need not happen inside Destroy.
    second.Step(0.02f);
    EXPECT_EQ(b.colliderCount(), 0u);
}

TEST_F(PhysicsTest, TemplateCopiesRegisterAndDoNotShareCallbacks) {
    int hits = 0;
    ObjectTemplate unitTemplate{"unit", [&](GameObject& root) {
                                    auto& m = root.AddComponent<CharacterMover>(0.5f, 2.0f);
                                    // The lambda holds hits by reference, so the counter has to
                                    // outlive the units built from the template.
                                    m.SetHitCallback([&](const ControllerHit&) { ++hits; });
                                }};
    GameObject& a = unitTemplate.Instantiate(world, glm::vec3(0, 0, 0));
    GameObject& b = unitTemplate.Instantiate(world, glm::vec3(3, 0, 0));
    EXPECT_EQ(physics.moverCount(), 2u);
    a.GetComponent<CharacterMover>()->Move({3, 0, 0});
    EXPECT_NEAR(a.transform().position().x, 2.0f - a.GetComponent<CharacterMover>()->skinWidth(), 2e-3f);
    // One hit, not two: both units carry a callback, but only the one that moved is called.
    EXPECT_EQ(hits, 1);
    auto copy = b.GetComponent<CharacterMover>()->Clone();
    ASSERT_NE(copy, nullptr);
    GameObject& c = world.CreateObject("copy");
    c.transform().SetPosition({-3, 0, 0});
    // The clone belongs to nobody until it is handed over here. As a component of an enabled
    // object it then counts as the third mover.
    auto& cm = static_cast<CharacterMover&>(c.AddComponent(std::move(copy)));
    EXPECT_EQ(physics.moverCount(), 3u);
    // The 4 units would end at x = 1, while a stands at about 1.99 and the radii add up to 1.
    // Contact comes only at the very end, so a slightly shorter move would prove nothing.
    cm.Move({4, 0, 0});  // runs into a, but the copy has no callback of its own
    EXPECT_EQ(hits, 1);
}

// Moves within one tick see walls and units placed, resized or switched to triggers since the last move.
TEST_F(PhysicsTest, ChangesBetweenMovesAreSeenAtOnce) {
    BoxCollider& wall = AddBox("wall", {3, 0, 0}, {1, 4, 10});
    CharacterMover& other = AddMover("other", {0, 0, 5});
    CharacterMover& m = AddMover("unit", {0, 0, 0});
    m.Move({0.1f, 0, 0});  // takes the shapes for this frame

    // No tick comes between this and the next move, so the mover has to notice the change itself.
    // With the face now at x = 1.5 it stops at about 0.99.
    wall.transform().SetPosition({2, 0, 0});
    m.Move({3, 0, 0});
    EXPECT_NEAR(m.transform().position().x, 1.5f - 0.5f - m.skinWidth(), 2e-3f) << "moved wall";

    // The same collider turns from obstacle to trigger, and the unit goes on from 0.99 to 1.99,
    // into the wall.
    wall.SetTrigger(true);
    m.Move({1, 0, 0});
    EXPECT_NEAR(m.transform().position().x, 0.99f + 1.0f, 2e-3f) << "wall turned trigger";

    // Both units are now at about x = 2, so only z counts: the radii 2 and 0.5 leave the centre at
    // 3 - 2.5, less the skin. With the old place or radius the unit would go further.
    other.transform().SetPosition({2, 0, 3});
    other.SetRadius(2.0f);
    m.Move({0, 0, 3});
    EXPECT_NEAR(m.transform().position().z, 3.0f - 2.5f - m.skinWidth(), 2e-3f) << "teleported, grown unit";
}

// Walls are compared only after one of them changed; a change made through a parent, or to a wall
// whose object also lost a trigger, must still be seen on the next frame.
TEST_F(PhysicsTest, WallsMovedThroughParentsOrBesideRemovedTriggersAreSeen) {
    struct Case {
        const char* name;
        bool throughParent;
        bool triggerBeside;
    };
    for (const Case& c : {Case{"wall moved itself", false, false}, Case{"parent moved", true, false},
                          Case{"trigger beside it removed", false, true}}) {
        SCOPED_TRACE(c.name);
        engine::World w{7};
        engine::PhysicsWorld& p = w.Get<engine::PhysicsWorld>();
        engine::GameObject& holder = w.CreateObject("holder");
        engine::GameObject& wallObject = w.CreateObject("wall", &holder.transform());
        wallObject.transform().SetPosition({3, 0, 0});
        wallObject.AddComponent<BoxCollider>(glm::vec3(1, 4, 10), false);
        BoxCollider* beside = c.triggerBeside ? &wallObject.AddComponent<BoxCollider>(glm::vec3(1, 1, 1), true) : nullptr;
        engine::GameObject& unit = w.CreateObject("unit");
        CharacterMover& m = unit.AddComponent<CharacterMover>(0.5f, 2.0f);
        (void)p;
        // Two steps, each with a move, pass without a change to the wall, so that the change below
        // is the first one after it has settled.
        w.Step(w.time().fixedDeltaTime);
        m.Move({0.1f, 0, 0}); // the walls are taken and watched
        w.Step(w.time().fixedDeltaTime);
        m.Move({0.1f, 0, 0});

        // The trigger shares the wall's object and goes in the same frame in which the wall moves.
        // Losing it must not hide the move.
        if (beside != nullptr) beside->SetEnabled(false);
        // Shifting the parent by -1 takes the wall from x = 3 to x = 2, the same place as the
        // direct move, so one expected stop fits the three cases.
        if (c.throughParent) holder.transform().SetPosition({-1, 0, 0});
        else wallObject.transform().SetPosition({2, 0, 0});
        // Unlike the test above, a step runs between the change and the move.
        w.Step(w.time().fixedDeltaTime);
        m.Move({3, 0, 0});
        EXPECT_NEAR(m.transform().position().x, 1.5f - 0.5f - m.skinWidth(), 2e-3f);
    }
}

// Within one tick the other units' footprints are kept between moves; one placed anew through its
// parent, or rescaled, must still stop the next move where it now stands.
TEST(MoverFootprints, UnitsChangedWithoutMovingThemselvesAreSeenByTheNextMove) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture; what they change
        // is passed in.
        void (*change)(engine::Transform& holder, engine::Transform& other);
        float stopZ;  // where the moving unit's centre stops
    };
    // Written out because the table is built before any mover exists to ask for its skin width.
    const float skin = 0.01f;
    // The other unit starts at z = 5 with radius 0.5. Moving the holder by -2 puts it at 3.
    // Scaling the holder by 0.6 also puts it at 3 and shrinks its radius to 0.3. Scaling the unit
    // by 5 leaves it in place with radius 2.5.
    const Case cases[] = {
        {"holder moved", [](engine::Transform& h, engine::Transform&) { h.SetPosition({0, 0, -2}); }, 3.0f - 1.0f - skin},
        {"holder rescaled", [](engine::Transform& h, engine::Transform&) { h.SetLocalScale(0.6f); },
         3.0f - 0.3f - 0.5f - skin},
        {"rescaled", [](engine::Transform&, engine::Transform& o) { o.SetLocalScale(5.0f); }, 5.0f - 2.5f - 0.5f - skin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World w{7};
        w.Get<engine::PhysicsWorld>();
        engine::GameObject& holder = w.CreateObject("holder");
        engine::GameObject& otherObject = w.CreateObject("other", &holder.transform());
        otherObject.transform().SetLocalPosition({0, 0, 5});
        otherObject.AddComponent<CharacterMover>(0.5f, 2.0f);
        CharacterMover& m = w.CreateObject("unit").AddComponent<CharacterMover>(0.5f, 2.0f);
        m.Move({0.0f, 0, 0.1f});  // takes the footprints for this tick
        // Undoes the first move, so the unit is back at z = 0 and the expected stops can be read
        // from the origin.
        m.Move({0.0f, 0, -0.1f});

        c.change(holder.transform(), otherObject.transform());
        // With the old footprint the unit would stop at about 3.99, well past the expected stops.
        m.Move({0, 0, 4});
        EXPECT_NEAR(m.transform().position().z, c.stopZ, 2e-3f);
    }
}

// A unit that only turned since its last move keeps its footprint for the next one; anything else that
// changed with the turn (where it stands, its size, an off-axis centre, its parent) must be seen. Each
// case is played twice, the second time with the footprint taken afresh (a shape change) before the
// move: both must stop at exactly the same place.
TEST(MoverFootprints, UnitsThatOnlyTurnedMoveAsFromAFreshFootprint) {
    struct Case {
        const char* name;
        glm::vec3 start;
        glm::vec3 centre;
        // Null where the turn is the only change.
        void (*extra)(engine::Transform& holder, engine::Transform& unit);
    };
    const Case cases[] = {
        {"turned on the spot", {0.3f, 0, 0.4f}, glm::vec3(0.0f), nullptr},
        {"turned on the spot at x = 0", {0.0f, 0, 0.4f}, glm::vec3(0.0f), nullptr},
        {"turned about an off-axis centre", {0.3f, 0, 0.4f}, {0.5f, 0, 0}, nullptr},
        {"turned and stepped", {0.3f, 0, 0.4f}, glm::vec3(0.0f),
         [](engine::Transform&, engine::Transform& u) { u.SetPosition(u.position() + glm::vec3(1, 0, 0)); }},
        {"turned and grown", {0.3f, 0, 0.4f}, glm::vec3(0.0f),
         [](engine::Transform&, engine::Transform& u) { u.SetLocalScale(2.0f); }},
        {"turned while its holder moved", {0.3f, 0, 0.4f}, glm::vec3(0.0f),
         [](engine::Transform& h, engine::Transform&) { h.SetPosition({1, 0, 0}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stop with the kept footprint goes in slot 0 and the one with a fresh footprint in
        // slot 1.
        glm::vec3 stops[2];
        for (int fresh = 0; fresh < 2; ++fresh) {
            engine::World w{7};
            w.Get<engine::PhysicsWorld>();
            w.CreateObject("wall").AddComponent<BoxCollider>(glm::vec3(1, 4, 10), false).transform().SetPosition({4, 0, 0});
            engine::GameObject& holder = w.CreateObject("holder");
            engine::GameObject& unit = w.CreateObject("unit", &holder.transform());
            unit.transform().SetLocalPosition(c.start);
            CharacterMover& m = unit.AddComponent<CharacterMover>(0.5f, 2.0f);
            // With the centre 0.5 along local x, the half turn below swings the footprint from one
            // side of the object to the other, though the object's position stays the same.
            m.SetCenter(c.centre);
            m.Move({0, 0, 0.05f});  // the footprints are taken

            unit.transform().SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
            if (c.extra != nullptr) c.extra(holder.transform(), unit.transform());
            // Sets the value it already has: the size stays the same, but the footprint is taken
            // again.
            if (fresh == 1) m.SetRadius(m.radius());
            m.Move({5, 0, 0});
            stops[fresh] = unit.transform().position();
        }
        // Compared exactly, not within a tolerance: a kept footprint must lead to the same
        // arithmetic as a fresh one, down to the last bit.
        EXPECT_EQ(stops[0].x, stops[1].x);
        EXPECT_EQ(stops[0].z, stops[1].z);
        // Without this, two runs that both missed the wall would agree as well; a free move of 5
        // ends at x = 5 or beyond. The off-axis unit stops furthest, at about 3.49.
        EXPECT_LT(stops[0].x, 4.0f) << "stopped by the wall";
    }
}
