#pragma once
// Shape arithmetic of the physics world, free of any scene object: footprints in the water plane
// (what contacts and movers work with), the distance from a point to one, circle sweeps against one,
// and 3D ray tests. Everything here is a pure function of its arguments.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class Collider;
}

namespace engine::physics_detail {

// Distance under which two shapes count as touching.
inline constexpr float kTouch = 1.0e-4f;

inline glm::vec2 Flat(const glm::vec3& v) { return {v.x, v.z}; }

struct Aabb2 {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    bool Overlaps(const Aabb2& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

// A shape as seen from above (a circle or a box turned by its yaw), with its vertical extent.
struct Footprint {
    Collider* collider = nullptr;  // whose footprint it is (not read here)
    bool box = false;
    glm::vec2 c{0.0f};
    glm::vec2 u{1.0f, 0.0f};  // box local x in the plane
    glm::vec2 v{0.0f, 1.0f};  // box local z in the plane
    glm::vec2 half{0.0f};     // box half extents along u, v
    float r = 0.0f;           // circle radius
    float yMin = 0.0f;
    float yMax = 0.0f;
    float y = 0.0f;  // the centre's height
    Aabb2 aabb;
};

inline Footprint CircleFootprint(const glm::vec3& centre, float r, float yMin, float yMax) {
    Footprint f;
    f.c = Flat(centre);
    f.r = r;
    f.yMin = yMin;
    f.yMax = yMax;
    f.y = centre.y;
    f.aabb = {f.c - glm::vec2(r), f.c + glm::vec2(r)};
    return f;
}
inline Footprint CircleFootprint(Collider& owner, const glm::vec3& centre, float r, float yMin, float yMax) {
    Footprint f = CircleFootprint(centre, r, yMin, yMax);
    f.collider = &owner;
    return f;
}
// A box of the given world centre, rotation and half extents; only its yaw turns the footprint (a
// forward pointing straight up falls back to the right axis).
Footprint BoxFootprint(const glm::vec3& centre, const glm::quat& rotation, const glm::vec3& halfExtents);

inline bool VerticalOverlap(const Footprint& a, const Footprint& b) { return a.yMin < b.yMax && b.yMin < a.yMax; }

// From a footprint's outline to a point: negative inside; the normal points from the shape to the point.
struct Separation {
    float distance;
    glm::vec2 normal;
};
Separation Separate(const Footprint& f, const glm::vec2& p);

// Motion d heads into a surface of normal n by more than rounding noise.
bool Inwards(const glm::vec2& d, const glm::vec2& n);

// First contact of a circle of radius R moving from p by d (t in [0, 1] of d). A circle touching the
// shape already is blocked only when moving inwards, at t = 0.
struct Sweep {
    bool hit = false;
    float t = 0.0f;
    glm::vec2 normal{0.0f};
};
Sweep SweepCircle(const glm::vec2& p, const glm::vec2& d, float R, const glm::vec2& c, float r);
Sweep SweepBox(const glm::vec2& p, const glm::vec2& d, float R, const Footprint& f);
Sweep SweepFootprint(const glm::vec2& p, const glm::vec2& d, float R, const Footprint& f);

// Trigger contact: does the mover's circle touch the footprint?
bool Touches(const Footprint& f, const Footprint& mover);

// Rays: d is a unit direction; shapes that contain the origin are not hit.
struct RayResult {
    bool hit = false;
    float t = 0.0f;
    glm::vec3 normal{0.0f};
};
RayResult RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r);
RayResult RayBox(const glm::vec3& o, const glm::vec3& d, const glm::vec3& centre, const glm::quat& rotation,
                 const glm::vec3& halfExtents);
// A rectangle facing rotation's up, hit only from that side; a size of 0 or less is unbounded.
RayResult RayPlane(const glm::vec3& o, const glm::vec3& d, const glm::vec3& centre, const glm::quat& rotation,
                   const glm::vec2& size, const glm::vec3& scale);
// A vertical capsule of radius r from yBottom to yTop around the centre's axis.
RayResult RayCapsule(const glm::vec3& o, const glm::vec3& d, const glm::vec3& centre, float r, float yBottom,
                     float yTop);

} // namespace engine::physics_detail
