// The shape arithmetic on its own: footprints, separation, circle sweeps and ray tests, with known
// answers worked out by hand.
#include "engine/physics/Geometry.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>

using namespace engine::physics_detail;

namespace {

// A yaw of 90 degrees turns the forward axis from +z to +x.
glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// The type of the first argument picks the overload, so expected values can be given as bare
// braces. Components are compared one by one, each within eps.
void ExpectNear(const glm::vec2& a, const glm::vec2& b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

} // namespace

TEST(Footprints, BoxTurnsByItsYawOnlyAndBoundsItsCorners) {
    // A 2 x 2 x 4 box (half 1, 1, 2) turned 90 degrees: its length lies along x.
    const Footprint turned = BoxFootprint({5, 1, 0}, Yaw(90.0f), {1, 1, 2});
    // Planar vectors hold (x, z). Here v is the box's forward axis, now along x: the half length 2
    // around x = 5 gives 3 to 7, and the half width 1 gives z from -1 to 1.
    ExpectNear(turned.v, {1, 0});
    ExpectNear(turned.aabb.min, {3, -1});
    ExpectNear(turned.aabb.max, {7, 1});
    EXPECT_NEAR(turned.yMin, 0.0f, 1e-5f);
    EXPECT_NEAR(turned.yMax, 2.0f, 1e-5f);
    // Tilted forward by 90 degrees the forward points up: the footprint falls back to the right axis,
    // and the box's length now stands vertically.
    const Footprint tipped = BoxFootprint({0, 0, 0}, glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)), {1, 1, 2});
    ExpectNear(tipped.u, {1, 0});
    // The half length 2 now reaches upwards from the centre at y = 0.
    EXPECT_NEAR(tipped.yMax, 2.0f, 1e-5f);
    const Footprint circle = CircleFootprint({1, 2, 3}, 0.5f, 1.0f, 3.0f);
    EXPECT_FALSE(circle.box);
    // The second component comes from z: 3 - 0.5 = 2.5. The centre's y of 2 plays no part in the
    // planar bounds.
    ExpectNear(circle.aabb.min, {0.5f, 2.5f});
    ExpectNear(circle.aabb.max, {1.5f, 3.5f});
}

// The normal points from the shape out towards the point, and the distance turns negative inside.
// For an inside point the nearest face gives both values.
TEST(Separation, DistanceAndNormalFromCirclesAndBoxes) {
    const Footprint box = BoxFootprint({0, 0, 0}, Yaw(0.0f), {2, 1, 1});   // x in [-2, 2], z in [-1, 1]
    const Footprint turned = BoxFootprint({0, 0, 0}, Yaw(90.0f), {2, 1, 1});  // x in [-1, 1], z in [-2, 2]
    const Footprint circle = CircleFootprint({0, 0, 0}, 1.0f, -1.0f, 1.0f);
    struct Case {
        const char* name;
        const Footprint* shape;
        glm::vec2 point;
        float distance;
        glm::vec2 normal;
    };
    // The point (3, 2) lies one unit beyond the corner (2, 1) on both axes, so it is sqrt(2) away
    // and the normal has two equal parts.
    const float diag = std::sqrt(2.0f);
    // For the inside case, (0.5, 0.75) is 0.25 from the face at z = 1 but 1.5 from the one at x =
    // 2, so the result is -0.25 with the normal along z.
    const Case cases[] = {
        {"outside a face", &box, {5, 0}, 3.0f, {1, 0}},
        {"outside a corner", &box, {3, 2}, diag, {1 / diag, 1 / diag}},
        {"inside, nearest the long face", &box, {0.5f, 0.75f}, -0.25f, {0, 1}},
        {"turned box, outside its end", &turned, {0, -3}, 1.0f, {0, -1}},
        {"outside a circle", &circle, {0, 3}, 2.0f, {0, 1}},
        {"inside a circle", &circle, {0.5f, 0}, -0.5f, {1, 0}},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, since the checks inside ExpectNear would otherwise
        // report only the helper's own lines.
        SCOPED_TRACE(c.name);
        const Separation s = Separate(*c.shape, c.point);
        EXPECT_NEAR(s.distance, c.distance, 1e-5f);
        ExpectNear(s.normal, c.normal);
    }
}

TEST(Sweeps, CirclesStopAtFirstContactAndSlideWhenTouching) {
    const Footprint wall = BoxFootprint({0, 0, 0}, Yaw(0.0f), {1, 1, 1});
    struct Case {
        const char* name;
        glm::vec2 from, motion;
        float radius;
        bool hit;
        // Fraction of the motion travelled before contact, not a distance.
        float t;
        glm::vec2 normal;
    };
    // In the touching cases the circle's edge is 0.00005 short of the face at x = -1. Pushing in
    // from there must hit at t = 0, while motion along the face must not count as a hit, or a unit
    // resting on a wall could never slide.
    const Case cases[] = {
        // Face: the circle's edge reaches x = 1 after 3 of the 6 units.
        {"head on into a face", {-5, 0}, {6, 0}, 1.0f, true, 0.5f, {-1, 0}},
        {"falls short", {-5, 0}, {2, 0}, 1.0f, false, 0.0f, {0, 0}},
        {"passes beside", {-5, 3}, {10, 0}, 1.0f, false, 0.0f, {0, 0}},
        // Corner: centre moves along z = 1 + 0.6 towards the rounded corner at (-1, 1); contact when
        // the centre is at x = -1 - 0.8 (distance 1 from the corner).
        {"round the corner", {-5, 1.6f}, {8, 0}, 1.0f, true, (5.0f - 1.8f) / 8.0f, {-0.8f, 0.6f}},
        {"touching, moving in", {-2.00005f, 0}, {1, 0}, 1.0f, true, 0.0f, {-1, 0}},
        {"touching, sliding along", {-2.00005f, 0}, {0, 1}, 1.0f, false, 0.0f, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Sweep s = SweepFootprint(c.from, c.motion, c.radius, wall);
        ASSERT_EQ(s.hit, c.hit);
        // The time and normal are only compared for a hit; the zeros in the other rows are
        // fillers.
        if (!c.hit) continue;
        EXPECT_NEAR(s.t, c.t, 1e-4f);
        ExpectNear(s.normal, c.normal, 1e-4f);
    }
    // Two circles: radii 1 and 1 meet when the centres are 2 apart.
    const Sweep pair = SweepCircle({0, 0}, {10, 0}, 1.0f, {6, 0}, 1.0f);
    ASSERT_TRUE(pair.hit);
    EXPECT_NEAR(pair.t, 0.4f, 1e-5f);
    ExpectNear(pair.normal, {-1, 0});
    // Motion against the normal goes inwards; motion at a right angle to it does not, which is
    // what lets a touching circle slide.
    EXPECT_TRUE(Inwards({1, 0}, {-1, 0}));
    EXPECT_FALSE(Inwards({0, 1}, {-1, 0}));
}

TEST(Touches, NeedsPlanarContactAndVerticalOverlap) {
    const Footprint trigger = CircleFootprint({0, 0, 0}, 0.5f, -0.5f, 0.5f);
    // The radii add up to 1.5: centres 1.4 apart touch, centres 1.6 apart do not.
    EXPECT_TRUE(Touches(trigger, CircleFootprint({1.4f, 0, 0}, 1.0f, -1.0f, 1.0f)));
    EXPECT_FALSE(Touches(trigger, CircleFootprint({1.6f, 0, 0}, 1.0f, -1.0f, 1.0f)));
    // In plan the circles share a centre, but the heights -0.5 to 0.5 and 2 to 4 do not meet.
    EXPECT_FALSE(Touches(trigger, CircleFootprint({0, 0, 0}, 1.0f, 2.0f, 4.0f))) << "above it";
}

TEST(Rays, HitDistancesAndNormals) {
    struct Case {
        const char* name;
        // Filled in while the table is built, so the loop below only compares results.
        RayResult result;
        bool hit;
        float t;
        glm::vec3 normal;
    };
    const glm::vec3 down(0, -1, 0), east(1, 0, 0);
    // A ray that starts inside a shape, or has it behind, misses. The bounded plane's size is a
    // full extent: 2 scaled by 2 reaches 2 units either side of the centre, so x = 1.5 hits and x
    // = 3 does not. The capsule spans y from 0 to 2, so a ray from y = 5 meets its cap after 3
    // units.
    const Case cases[] = {
        {"sphere from outside", RaySphere({-5, 0, 0}, east, {0, 0, 0}, 1.0f), true, 4.0f, {-1, 0, 0}},
        {"sphere from inside", RaySphere({0, 0, 0}, east, {0, 0, 0}, 1.0f), false, 0.0f, {}},
        {"sphere behind", RaySphere({5, 0, 0}, east, {0, 0, 0}, 1.0f), false, 0.0f, {}},
        // Turned 90 degrees the box's half length 3 lies along x.
        {"turned box", RayBox({-10, 0, 0}, east, {0, 0, 0}, Yaw(90.0f), {1, 1, 3}), true, 7.0f, {-1, 0, 0}},
        {"box from inside", RayBox({0, 0, 0}, east, {0, 0, 0}, Yaw(0.0f), {1, 1, 1}), false, 0.0f, {}},
        {"plane from above", RayPlane({0, 5, 0}, down, {0, 1, 0}, Yaw(0.0f), {0, 0}, {1, 1, 1}), true, 4.0f, {0, 1, 0}},
        {"plane from below", RayPlane({0, -5, 0}, -down, {0, 0, 0}, Yaw(0.0f), {0, 0}, {1, 1, 1}), false, 0.0f, {}},
        {"bounded plane, beside it", RayPlane({3, 5, 0}, down, {0, 0, 0}, Yaw(0.0f), {2, 2}, {2, 1, 2}), false, 0.0f, {}},
        {"bounded plane, scaled to reach", RayPlane({1.5f, 5, 0}, down, {0, 0, 0}, Yaw(0.0f), {2, 2}, {2, 1, 2}), true, 5.0f, {0, 1, 0}},
        {"capsule side", RayCapsule({-5, 1, 0}, east, {0, 1, 0}, 0.5f, 0.0f, 2.0f), true, 4.5f, {-1, 0, 0}},
        {"capsule cap", RayCapsule({0, 5, 0}, down, {0, 1, 0}, 0.5f, 0.0f, 2.0f), true, 3.0f, {0, 1, 0}},
        {"capsule from inside", RayCapsule({0, 1, 0}, east, {0, 1, 0}, 0.5f, 0.0f, 2.0f), false, 0.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.result.hit, c.hit);
        if (!c.hit) continue;
        EXPECT_NEAR(c.result.t, c.t, 1e-4f);
        ExpectNear(c.result.normal, c.normal, 1e-4f);
    }
}
