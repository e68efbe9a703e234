/*
 * Checks which collider a ray hits, how far away, and with what point and normal. SetUp places a
 * water plane at y 0 and one wall before each test, and single tests add a pond, a coin or a
 * mover. Expected numbers follow from the sizes of the shapes, so moving or resizing one means
 * recomputing them.
 */
#include "PhysicsFixture.h"

#include "engine/physics/Layers.h"

using namespace engine;
using physics_test::PhysicsTest;

class RaycastTest : public PhysicsTest {
protected:
    // The plane reaches x -10 to 10 and z -5 to 5. The wall spans x 4.5 to 5.5, y 0 to 2 and z -2
    // to 2.
    void SetUp() override {
        GameObject& water = world.CreateObject("water");
        water.SetLayer(world.Get<LayerNames>().NameToLayer("Water"));
        water.AddComponent<PlaneCollider>(glm::vec2(20, 10));
        wall = &AddBox("wall", {5, 1, 0}, {1, 2, 4});
    }
    BoxCollider* wall = nullptr;
    // Comes from a default LayerNames rather than the world's, so it finds the water only while
    // both map "Water" to the same layer.
    const LayerMask waterOnly = LayerNames().GetMask({"Water"});
};

TEST_F(RaycastTest, DownwardRayFindsTheWaterWithinReach) {
    struct Case {
        const char* name;
        glm::vec3 origin;
        float maxDistance;
        LayerMask mask;
        bool hit;
    };
    const LayerMask all = Layers::kAll;
    // From height 3 a reach of 3.0f still hits, so the limit is inclusive, while 2.99f falls
    // short.
    const Case cases[] = {
        {"straight down", {1, 3, 1}, 9.0f, waterOnly, true},
        {"just long enough", {1, 3, 1}, 3.0f, waterOnly, true},
        {"too short", {1, 3, 1}, 2.99f, waterOnly, false},
        {"beyond the pool's edge", {10.5f, 3, 0}, 9.0f, waterOnly, false},
        {"inside the edge", {9.5f, 3, -4.9f}, 9.0f, waterOnly, true},
        {"water masked out", {1, 3, 1}, 9.0f, Layers::Mask(Layers::kDefault), false},
        {"from below", {1, -3, 1}, 9.0f, all, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        // Rays always point towards the plane, so the case from below misses because the plane is
        // one-sided, not because the ray leads away.
        const glm::vec3 dir = c.origin.y > 0 ? glm::vec3(0, -1, 0) : glm::vec3(0, 1, 0);
        ASSERT_EQ(physics.Raycast(c.origin, dir, c.maxDistance, c.mask, hit), c.hit);
        if (c.hit) {
            EXPECT_EQ(hit.gameObject().name(), "water");
            EXPECT_NEAR(hit.distance, c.origin.y, 1e-5f);
            EXPECT_NEAR(hit.point.y, 0.0f, 1e-5f);
            EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
        }
    }
}

TEST_F(RaycastTest, NearestHitWinsAndLayersFilter) {
    RaycastHit hit;
    // Over the wall, the wall's top is nearer than the water.
    ASSERT_TRUE(physics.Raycast({5, 5, 0}, {0, -1, 0}, 10.0f, Layers::kAll, hit));
    EXPECT_EQ(hit.collider, wall);
    // The wall's top is at 1 + 2 / 2 = 2, which is 3 below the origin.
    EXPECT_NEAR(hit.distance, 3.0f, 1e-5f);
    // With a direction of length 2, an unnormalised ray would report 2.5 here instead of 5.
    ASSERT_TRUE(physics.Raycast({5, 5, 0}, {0, -2, 0}, 10.0f, waterOnly, hit));
    EXPECT_EQ(hit.gameObject().name(), "water");
    EXPECT_NEAR(hit.distance, 5.0f, 1e-5f) << "direction is normalised";
    // Sideways into the wall's face.
    ASSERT_TRUE(physics.Raycast({0, 1, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
    EXPECT_FALSE(physics.Raycast({0, 1, 0}, {0, 0, 0}, hit)) << "no direction, no ray";
    EXPECT_FALSE(physics.Raycast({5, 1, 0}, {1, 0, 0}, hit)) << "starting inside a box hits nothing of it";
}

TEST_F(RaycastTest, FlatBoxAsWaterAndTriggersOnRequest) {
    GameObject& pond = world.CreateObject("pond");
    pond.SetLayer(Layers::kWater);
    pond.transform().SetPosition({40, -0.25f, 0});
    pond.AddComponent<BoxCollider>(glm::vec3(10, 0.5f, 10));
    auto& coin = AddSphere("coin", {40, 1, 0}, 0.5f, true);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({40, 3, 0}, {0, -1, 0}, 9.0f, Layers::kAll, hit));
    EXPECT_EQ(hit.gameObject().name(), "pond") << "triggers are skipped by default";
    ASSERT_TRUE(physics.Raycast({40, 3, 0}, {0, -1, 0}, 9.0f, Layers::kAll, hit, true));
    EXPECT_EQ(hit.collider, &coin);
    // The coin's top is at 1 + 0.5 = 1.5, so the ray from y 3 travels 1.5.
    EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);
    // The pond ends at x 45, and the pool from SetUp is further away still.
    EXPECT_FALSE(physics.Raycast({46, 3, 0}, {0, -1, 0}, 9.0f, waterOnly, hit));
}

TEST_F(RaycastTest, MoversAreHitAsCapsules) {
    CharacterMover& m = AddMover("duck", {-5, 0, 0}, 0.5f);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({-8, 0, 0}, {1, 0, 0}, 10.0f, Layers::kAll, hit));
    EXPECT_EQ(hit.collider, &m);
    // The capsule's side is at x -5.5, 2.5 from the origin at -8.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    ASSERT_TRUE(physics.Raycast({-5, 5, 0}, {0, -1, 0}, 10.0f, Layers::kAll, hit));
    EXPECT_EQ(hit.collider, &m);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f) << "the top of the capsule";
    m.SetColliderEnabled(false);
    ASSERT_TRUE(physics.Raycast({-5, 5, 0}, {0, -1, 0}, 10.0f, Layers::kAll, hit));
    EXPECT_EQ(hit.gameObject().name(), "water");
}
