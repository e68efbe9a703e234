#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/IControllerHitListener.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SpatialHash.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {

using physics_detail::Aabb2;
using physics_detail::SpatialHash;

namespace {

std::vector<std::pair<const World*, PhysicsWorld*>>& Registry() {
    static std::vector<std::pair<const World*, PhysicsWorld*>> registry;
    return registry;
}

constexpr float kTouch = 1.0e-4f;  // distance under which two shapes count as touching

glm::vec2 Flat(const glm::vec3& v) { return {v.x, v.z}; }

// A collider as seen from above, with its vertical extent.
struct Footprint {
    Collider* collider = nullptr;
    bool box = false;
    glm::vec2 c{0.0f};
    glm::vec2 u{1.0f, 0.0f};  // box local x in the plane
    glm::vec2 v{0.0f, 1.0f};  // box local z in the plane
    glm::vec2 half{0.0f};     // box half extents along u, v
    float r = 0.0f;           // circle radius
    float yMin = 0.0f;
    float yMax = 0.0f;
    Aabb2 aabb;
};

Footprint CircleFootprint(Collider& c, const glm::vec3& centre, float r, float yMin, float yMax) {
    Footprint f;
    f.collider = &c;
    f.c = Flat(centre);
    f.r = r;
    f.yMin = yMin;
    f.yMax = yMax;
    f.aabb = {f.c - glm::vec2(r), f.c + glm::vec2(r)};
    return f;
}

Footprint MakeFootprint(Collider& c) {
    switch (c.shape()) {
    case ColliderShape::Sphere: {
        auto& s = static_cast<SphereCollider&>(c);
        const glm::vec3 centre = s.worldCenter();
        const float r = s.worldRadius();
        return CircleFootprint(c, centre, r, centre.y - r, centre.y + r);
    }
    case ColliderShape::Capsule: {
        auto& m = static_cast<CharacterMover&>(c);
        return CircleFootprint(c, m.worldCenter(), m.worldRadius(), m.worldBottom(), m.worldTop());
    }
    case ColliderShape::Box: {
        auto& b = static_cast<BoxCollider&>(c);
        Footprint f;
        f.collider = &c;
        f.box = true;
        const glm::vec3 centre = b.worldCenter();
        const glm::quat rot = b.transform().rotation();
        const glm::vec3 h = b.worldHalfExtents();
        const glm::vec3 ax = rot * glm::vec3(1, 0, 0), ay = rot * glm::vec3(0, 1, 0), az = rot * glm::vec3(0, 0, 1);
        // Footprint turned by the yaw only; a forward pointing straight up falls back to the right axis.
        glm::vec2 fwd(az.x, az.z);
        if (glm::dot(fwd, fwd) > 1e-8f) {
            fwd = glm::normalize(fwd);
        } else {
            glm::vec2 right(ax.x, ax.z);
            right = glm::dot(right, right) > 1e-8f ? glm::normalize(right) : glm::vec2(1, 0);
            fwd = glm::vec2(-right.y, right.x);
        }
        f.v = fwd;
        f.u = glm::vec2(fwd.y, -fwd.x);
        f.c = Flat(centre);
        f.half = glm::vec2(h.x, h.z);
        const float yExt = std::fabs(ax.y) * h.x + std::fabs(ay.y) * h.y + std::fabs(az.y) * h.z;
        f.yMin = centre.y - yExt;
        f.yMax = centre.y + yExt;
        const glm::vec2 ext = glm::abs(f.u) * f.half.x + glm::abs(f.v) * f.half.y;
        f.aabb = {f.c - ext, f.c + ext};
        return f;
    }
    case ColliderShape::Plane: break;
    }
    Footprint f;
    f.collider = &c;
    return f;
}

bool VerticalOverlap(const Footprint& a, const Footprint& b) { return a.yMin < b.yMax && b.yMin < a.yMax; }

// Distance data from a point to a footprint's shape: delta points from the shape to the point.
struct Separation {
    float distance;  // negative inside
    glm::vec2 normal;
};

Separation Separate(const Footprint& f, const glm::vec2& p) {
    if (!f.box) {
        const glm::vec2 m = p - f.c;
        const float len = glm::length(m);
        return {len - f.r, len > 1e-6f ? m / len : glm::vec2(1, 0)};
    }
    const glm::vec2 d = p - f.c;
    const glm::vec2 local(glm::dot(d, f.u), glm::dot(d, f.v));
    const glm::vec2 clamped = glm::clamp(local, -f.half, f.half);
    const glm::vec2 delta = local - clamped;
    const float len = glm::length(delta);
    glm::vec2 n;
    float dist;
    if (len > 1e-6f) {
        n = delta / len;
        dist = len;
    } else {
        const float px = f.half.x - std::fabs(local.x), pz = f.half.y - std::fabs(local.y);
        if (px < pz) {
            n = glm::vec2(local.x < 0.0f ? -1.0f : 1.0f, 0.0f);
            dist = -px;
        } else {
            n = glm::vec2(0.0f, local.y < 0.0f ? -1.0f : 1.0f);
            dist = -pz;
        }
    }
    return {dist, n.x * f.u + n.y * f.v};
}

// Motion d heads into a surface of normal n by more than rounding noise.
bool Inwards(const glm::vec2& d, const glm::vec2& n) {
    return glm::dot(d, n) < -1.0e-4f * std::sqrt(glm::dot(d, d));
}

struct Sweep {
    bool hit = false;
    float t = 0.0f;
    glm::vec2 normal{0.0f};
};

// Circle of radius R starting at p moving by d against a circle (c, r): ray against the sum.
Sweep SweepCircle(const glm::vec2& p, const glm::vec2& d, float R, const glm::vec2& c, float r) {
    Sweep s;
    const float rs = R + r;
    const glm::vec2 m = p - c;
    const float mm = glm::dot(m, m);
    const float b = glm::dot(m, d);
    if (mm <= (rs + kTouch) * (rs + kTouch)) {
        // Touching or overlapping already: blocked only when moving inwards (not when sliding along).
        const glm::vec2 n = mm > 1e-12f ? m / std::sqrt(mm) : -glm::normalize(d);
        if (Inwards(d, n)) {
            s.hit = true;
            s.normal = n;
        }
        return s;
    }
    if (b >= 0.0f) return s;
    const float a = glm::dot(d, d);
    if (a <= 0.0f) return s;
    const float disc = b * b - a * (mm - rs * rs);
    if (disc < 0.0f) return s;
    const float t = (-b - std::sqrt(disc)) / a;
    if (t > 1.0f) return s;
    s.hit = true;
    s.t = std::max(t, 0.0f);
    s.normal = glm::normalize(p + d * s.t - c);
    return s;
}

// Circle of radius R against a footprint box: ray against the box grown by R with rounded corners.
Sweep SweepBox(const glm::vec2& p, const glm::vec2& d, float R, const Footprint& f) {
    Sweep s;
    const Separation sep = Separate(f, p);
    if (sep.distance <= R + kTouch) {
        if (Inwards(d, sep.normal)) {
            s.hit = true;
            s.normal = sep.normal;
        }
        return s;
    }
    const glm::vec2 rel = p - f.c;
    const glm::vec2 o(glm::dot(rel, f.u), glm::dot(rel, f.v));
    const glm::vec2 dl(glm::dot(d, f.u), glm::dot(d, f.v));
    const glm::vec2 e = f.half + glm::vec2(R);
    float tEnter = -1e30f, tExit = 1e30f;
    int axis = -1;
    for (int i = 0; i < 2; ++i) {
        if (std::fabs(dl[i]) < 1e-12f) {
            if (std::fabs(o[i]) > e[i]) return s;
            continue;
        }
        float t0 = (-e[i] - o[i]) / dl[i], t1 = (e[i] - o[i]) / dl[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > tEnter) {
            tEnter = t0;
            axis = i;
        }
        tExit = std::min(tExit, t1);
    }
    if (axis < 0 || tEnter > tExit || tEnter > 1.0f || tExit < 0.0f) return s;
    tEnter = std::max(tEnter, 0.0f);
    const glm::vec2 q = o + dl * tEnter;
    glm::vec2 nLocal;
    float t = tEnter;
    if (std::fabs(q.x) <= f.half.x || std::fabs(q.y) <= f.half.y) {
        nLocal = glm::vec2(0.0f);
        nLocal[axis] = dl[axis] < 0.0f ? 1.0f : -1.0f;
    } else {
        const glm::vec2 corner(q.x < 0.0f ? -f.half.x : f.half.x, q.y < 0.0f ? -f.half.y : f.half.y);
        const Sweep c = SweepCircle(o, dl, R, corner, 0.0f);
        if (!c.hit) return s;
        t = c.t;
        nLocal = c.normal;
    }
    s.hit = true;
    s.t = t;
    s.normal = nLocal.x * f.u + nLocal.y * f.v;
    return s;
}

Sweep SweepFootprint(const glm::vec2& p, const glm::vec2& d, float R, const Footprint& f) {
    return f.box ? SweepBox(p, d, R, f) : SweepCircle(p, d, R, f.c, f.r);
}

// Trigger contact test: does the mover's circle touch the footprint?
bool Touches(const Footprint& f, const Footprint& mover) {
    if (!VerticalOverlap(f, mover)) return false;
    return Separate(f, mover.c).distance <= mover.r;
}

// --- ray casts -------------------------------------------------------------------------------------

struct RayResult {
    bool hit = false;
    float t = 0.0f;
    glm::vec3 normal{0.0f};
};

RayResult RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r) {
    RayResult res;
    const glm::vec3 m = o - c;
    const float cc = glm::dot(m, m) - r * r;
    if (cc <= 0.0f) return res;  // origin inside
    const float b = glm::dot(m, d);
    if (b > 0.0f) return res;
    const float disc = b * b - cc;
    if (disc < 0.0f) return res;
    res.t = -b - std::sqrt(disc);
    res.hit = true;
    res.normal = (o + d * res.t - c) / r;
    return res;
}

RayResult RayBox(const glm::vec3& o, const glm::vec3& d, const BoxCollider& box) {
    RayResult res;
    const glm::quat rot = box.transform().rotation();
    const glm::quat inv = glm::inverse(rot);
    const glm::vec3 lo = inv * (o - box.worldCenter());
    const glm::vec3 ld = inv * d;
    const glm::vec3 h = box.worldHalfExtents();
    if (std::fabs(lo.x) < h.x && std::fabs(lo.y) < h.y && std::fabs(lo.z) < h.z) return res;
    float tEnter = -1e30f, tExit = 1e30f;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(ld[i]) < 1e-12f) {
            if (std::fabs(lo[i]) > h[i]) return res;
            continue;
        }
        float t0 = (-h[i] - lo[i]) / ld[i], t1 = (h[i] - lo[i]) / ld[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > tEnter) {
            tEnter = t0;
            axis = i;
        }
        tExit = std::min(tExit, t1);
    }
    if (axis < 0 || tEnter > tExit || tEnter < 0.0f) return res;
    glm::vec3 n(0.0f);
    n[axis] = ld[axis] < 0.0f ? 1.0f : -1.0f;
    res.hit = true;
    res.t = tEnter;
    res.normal = rot * n;
    return res;
}

RayResult RayPlane(const glm::vec3& o, const glm::vec3& d, const PlaneCollider& plane) {
    RayResult res;
    const glm::quat rot = plane.transform().rotation();
    const glm::vec3 n = rot * glm::vec3(0, 1, 0);
    const glm::vec3 p0 = plane.worldCenter();
    const float above = glm::dot(o - p0, n);
    const float denom = glm::dot(d, n);
    if (above <= 0.0f || denom >= 0.0f) return res;
    const float t = -above / denom;
    const glm::vec3 local = glm::inverse(rot) * (o + d * t - p0);
    const glm::vec3 scale = glm::abs(plane.transform().lossyScale());
    const glm::vec2 size = plane.size();
    if (size.x > 0.0f && std::fabs(local.x) > 0.5f * size.x * scale.x) return res;
    if (size.y > 0.0f && std::fabs(local.z) > 0.5f * size.y * scale.z) return res;
    res.hit = true;
    res.t = t;
    res.normal = n;
    return res;
}

RayResult RayCapsule(const glm::vec3& o, const glm::vec3& d, const CharacterMover& mover) {
    RayResult res;
    const glm::vec3 c = mover.worldCenter();
    const float r = mover.worldRadius();
    const float yLow = mover.worldBottom() + r, yHigh = mover.worldTop() - r;
    // Origin inside: distance to the axis segment below the radius.
    const glm::vec3 onAxis(c.x, std::clamp(o.y, yLow, yHigh), c.z);
    if (glm::dot(o - onAxis, o - onAxis) <= r * r) return res;
    float best = 1e30f;
    glm::vec3 bestN(0.0f);
    const glm::vec2 m(o.x - c.x, o.z - c.z), dd(d.x, d.z);
    const float a = glm::dot(dd, dd);
    if (a > 1e-12f) {
        const float b = glm::dot(m, dd), cc = glm::dot(m, m) - r * r;
        const float disc = b * b - a * cc;
        if (disc >= 0.0f) {
            const float t = (-b - std::sqrt(disc)) / a;
            const float y = o.y + d.y * t;
            if (t >= 0.0f && y >= yLow && y <= yHigh) {
                best = t;
                const glm::vec2 hp = m + dd * t;
                bestN = glm::vec3(hp.x, 0.0f, hp.y) / r;
            }
        }
    }
    for (float y : {yLow, yHigh}) {
        const RayResult s = RaySphere(o, d, glm::vec3(c.x, y, c.z), r);
        if (s.hit && s.t < best) {
            best = s.t;
            bestN = s.normal;
        }
    }
    if (best < 1e29f) {
        res.hit = true;
        res.t = best;
        res.normal = bestN;
    }
    return res;
}

struct StampKey {
    std::int64_t physicsTicks = -1;
    std::int64_t frames = -1;
    bool inPhysics = false;
    bool operator==(const StampKey&) const = default;
};

StampKey CurrentStamp(const World& world) {
    const Time& t = world.time();
    return {t.physicsTickCount, t.frameCount, t.inPhysicsTick};
}

struct HitRecord {
    Collider* collider;
    glm::vec2 position;  // mover centre at the hit
    glm::vec2 normal;
};

// Contacts: a is the trigger (b the mover), or for solid touches the mover (b the wall or the
// later mover). The key orders them: a's serial, then b's.
struct Contact {
    std::uint64_t key;
    Collider* a;
    Collider* b;
    bool alive;
    bool aEntered;
    bool bEntered;
    bool solid;
    glm::vec3 point;   // solid touches only
    glm::vec3 normal;  // from b towards a
};

void Notify(const PhysicsWorld* world, const Contact& contact, bool toA, int kind);

} // namespace

struct PhysicsWorld::Impl {
    explicit Impl(float cellSize) : staticHash(cellSize) {}

    std::vector<Collider*> statics;  // boxes, spheres and planes, triggers included
    std::vector<CharacterMover*> movers;
    std::uint32_t nextSerial = 1;
    std::array<LayerMask, Layers::kCount> ignore{};

    // Solid statics for moves, rebuilt when the solid set changes or one of them moved.
    SpatialHash staticHash;
    std::vector<Footprint> solid;
    std::vector<Aabb2> solidBoxes;
    std::vector<glm::mat4> solidWorld;                        // world matrix when taken
    std::vector<std::pair<glm::vec3, glm::quat>> solidLocal;  // local placement when taken
    bool solidDirty = true;
    StampKey solidStamp;

    // Mover footprints, refreshed once per tick or frame and by each mover's own moves.
    std::vector<Footprint> moverPrints;
    std::vector<glm::vec3> moverLocal;  // local position when its footprint was taken
    bool moverDirty = true;
    StampKey moverStamp;

    // Per-move scratch.
    std::vector<std::uint32_t> candidates;

    enum class Kind : std::uint8_t { Enter, Stay, Exit };
    struct Event {
        Kind kind;
        std::uint32_t index;  // into contacts for enter and stay
        Contact exit;         // the ended contact for exit
    };
    std::vector<std::uint32_t> moverOrder;
    std::vector<float> moverMinX;
    std::vector<Contact> contacts;
    std::vector<Contact> current;
    std::vector<Contact> next;
    std::vector<Event> events;
    bool inPass = false;
    std::uint32_t generation = 0;

    bool Ignored(int a, int b) const {
        if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount) return false;
        return (ignore[static_cast<std::size_t>(a)] & Layers::Mask(b)) != 0;
    }

    static bool IsSolid(const Collider& c) { return !c.isTrigger() && c.shape() != ColliderShape::Plane; }
    bool SolidListed(const Collider& c) const {
        return std::any_of(solid.begin(), solid.end(), [&c](const Footprint& f) { return f.collider == &c; });
    }

    void RefreshSolids(const World& world) {
        const StampKey stamp = CurrentStamp(world);
        if (!solidDirty) {
            // Walls are few and almost never move: within a tick, one placed anew is seen by its local
            // placement; on each new tick or frame by its world matrix (a parent may have moved).
            bool moved = false;
            const bool sameTick = stamp == solidStamp;
            solidStamp = stamp;
            for (std::size_t i = 0; i < solid.size() && !moved; ++i) {
                const Transform& t = solid[i].collider->transform();
                moved = sameTick ? t.localPosition() != solidLocal[i].first || t.localRotation() != solidLocal[i].second
                                 : t.localToWorldMatrix() != solidWorld[i];
            }
            if (!moved) return;
        }
        solidStamp = stamp;
        solidDirty = false;
        solid.clear();
        solidBoxes.clear();
        solidWorld.clear();
        solidLocal.clear();
        for (Collider* c : statics) {
            if (!IsSolid(*c)) continue;
            solid.push_back(MakeFootprint(*c));
            solidBoxes.push_back(solid.back().aabb);
            solidWorld.push_back(c->transform().localToWorldMatrix());
            solidLocal.emplace_back(c->transform().localPosition(), c->transform().localRotation());
        }
        staticHash.Build(solidBoxes, solid.size());
    }

    void RefreshMovers(const World& world) {
        const StampKey stamp = CurrentStamp(world);
        if (!moverDirty && stamp == moverStamp) {
            // Cheap guard against teleports since the footprints were taken.
            for (std::size_t i = 0; i < movers.size(); ++i)
                if (movers[i]->transform().localPosition() != moverLocal[i]) UpdateMover(i);
            return;
        }
        moverDirty = false;
        moverStamp = stamp;
        moverPrints.resize(movers.size());
        moverLocal.resize(movers.size());
        for (std::size_t i = 0; i < movers.size(); ++i) UpdateMover(i);
    }

    void UpdateMover(std::size_t i) {
        moverPrints[i] = MakeFootprint(*movers[i]);
        moverLocal[i] = movers[i]->transform().localPosition();
    }
};

// --- life ------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world, float cellSize)
    : _world(&world), _impl(std::make_unique<Impl>(cellSize)) {
    if (Find(world) != nullptr) {
        Log::Error("PhysicsWorld: this world already has a physics world; the new one is ignored");
        return;
    }
    Registry().emplace_back(&world, this);
    world.AddSystem(*this);
    // Colliders enabled before the physics world existed join now.
    for (Transform* root : world.Roots())
        for (Collider* c : root->gameObject().GetComponentsInChildren<Collider>())
            if (c->isActiveAndEnabled()) Register(*c);
}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : _impl->statics) c->_physics = nullptr;
    for (CharacterMover* m : _impl->movers) m->_physics = nullptr;
    auto& reg = Registry();
    const auto before = reg.size();
    reg.erase(std::remove_if(reg.begin(), reg.end(), [this](const auto& e) { return e.second == this; }), reg.end());
    if (reg.size() != before) _world->RemoveSystem(*this);
}

PhysicsWorld* PhysicsWorld::Find(const World& world) {
    for (const auto& e : Registry())
        if (e.first == &world) return e.second;
    return nullptr;
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider._physics != nullptr) return;
    Impl& im = *_impl;
    collider._physics = this;
    if (collider._serial == 0) collider._serial = im.nextSerial++;
    if (collider.shape() == ColliderShape::Capsule) {
        collider._slot = static_cast<std::uint32_t>(im.movers.size());
        im.movers.push_back(static_cast<CharacterMover*>(&collider));
        im.moverDirty = true;
    } else {
        collider._slot = static_cast<std::uint32_t>(im.statics.size());
        im.statics.push_back(&collider);
        if (Impl::IsSolid(collider)) im.solidDirty = true;
    }
}

void PhysicsWorld::ShapeChanged(Collider& collider) {
    Impl& im = *_impl;
    if (collider.shape() != ColliderShape::Capsule) {
        // A trigger switched to solid (or back) changes the solid set too; the flag is already set.
        if (Impl::IsSolid(collider) || im.SolidListed(collider)) im.solidDirty = true;
        return;
    }
    // Units resize every frame as their power changes: refresh just the one.
    const std::size_t slot = collider._slot;
    if (!im.moverDirty && slot < im.moverPrints.size() && im.movers[slot] == &collider) im.UpdateMover(slot);
    else im.moverDirty = true;
}

void PhysicsWorld::Unregister(Collider& collider, bool notify) {
    if (collider._physics != this) return;
    Impl& im = *_impl;
    collider._physics = nullptr;
    // Swap-remove keeps removal cheap with thousands of pick-ups.
    auto removeFrom = [&collider](auto& list) {
        const std::size_t slot = collider._slot;
        if (slot >= list.size() || list[slot] != &collider) return;
        list[slot] = list.back();
        list[slot]->_slot = static_cast<std::uint32_t>(slot);
        list.pop_back();
    };
    if (collider.shape() == ColliderShape::Capsule) {
        removeFrom(im.movers);
        im.moverDirty = true;
    } else {
        removeFrom(im.statics);
        // Pick-ups come and go by the hundred; only a solid one changes what movers run into.
        if (Impl::IsSolid(collider) || im.SolidListed(collider)) im.solidDirty = true;
    }

    // Contacts end now; the other side hears the exit if it had heard the enter. Only marking here:
    // listeners may switch off more colliders while we walk.
    const std::uint32_t generation = im.generation;
    for (std::size_t i = 0; i < im.contacts.size(); ++i) {
        if (im.generation != generation) return;
        Contact& c = im.contacts[i];
        if (!c.alive || (c.a != &collider && c.b != &collider)) continue;
        c.alive = false;
        const Contact ended = c;
        const bool removedIsA = ended.a == &collider;
        Collider* other = removedIsA ? ended.b : ended.a;
        const bool otherEntered = removedIsA ? ended.bEntered : ended.aEntered;
        if (notify && otherEntered && other->_physics == this) Notify(this, ended, !removedIsA, 2);
    }
}

// --- movers ----------------------------------------------------------------------------------------

CollisionFlags PhysicsWorld::MoveMover(CharacterMover& mover, const glm::vec3& motion) {
    Impl& im = *_impl;
    im.RefreshSolids(*_world);
    im.RefreshMovers(*_world);
    const std::size_t self = mover._slot;
    const Footprint me = MakeFootprint(mover);
    const float R = me.r + mover.skinWidth();
    const glm::vec2 start = me.c;
    glm::vec2 p = start;
    const glm::vec2 d(motion.x, motion.z);
    const int myLayer = mover.layer();

    const float waist = mover.worldCenter().y;
    auto usable = [&](const Footprint& f) {
        return f.collider->inPhysics() && !im.Ignored(myLayer, f.collider->layer());
    };
    // A static is a wall when it rises above the mover's centre and starts below its top; anything
    // lower is what the mover swims or stands on.
    auto isWall = [&](const Footprint& f) { return usable(f) && f.yMax > waist + kTouch && f.yMin < me.yMax; };
    auto isMover = [&](const Footprint& f) { return usable(f) && VerticalOverlap(me, f); };

    // Solid statics near the whole motion.
    const float reach = R + std::sqrt(glm::dot(d, d)) + 2.0f * mover.skinWidth();
    Aabb2 area{p - glm::vec2(reach), p + glm::vec2(reach)};
    im.candidates.clear();
    im.staticHash.Query(area, [&](std::uint32_t i) {
        if (isWall(im.solid[i])) im.candidates.push_back(i);
    });

    // Already inside a wall (placed there, or the wall moved): step out first.
    for (int pass = 0; pass < 2; ++pass)
        for (std::uint32_t i : im.candidates) {
            const Separation s = Separate(im.solid[i], p);
            if (s.distance < me.r) p += s.normal * (R - s.distance);
        }

    std::array<HitRecord, 8> hits{};
    std::size_t hitCount = 0;
    auto record = [&](Collider* c, const glm::vec2& at, const glm::vec2& n) {
        for (std::size_t i = 0; i < hitCount; ++i)
            if (hits[i].collider == c) return;
        if (hitCount < hits.size()) hits[hitCount++] = {c, at, n};
    };

    glm::vec2 remaining = d;
    for (int iteration = 0; iteration < 4; ++iteration) {
        if (glm::dot(remaining, remaining) < 1e-12f) break;
        Sweep best;
        best.t = 2.0f;
        Collider* bestCollider = nullptr;
        bool bestIsMover = false;
        for (std::uint32_t i : im.candidates) {
            const Sweep s = SweepFootprint(p, remaining, R, im.solid[i]);
            if (s.hit && s.t < best.t) {
                best = s;
                bestCollider = im.solid[i].collider;
            }
        }
        const Aabb2 path{glm::min(p, p + remaining) - glm::vec2(R), glm::max(p, p + remaining) + glm::vec2(R)};
        for (std::size_t i = 0; i < im.movers.size(); ++i) {
            if (i == self) continue;
            const Footprint& f = im.moverPrints[i];
            if (!f.aabb.Overlaps(path) || !isMover(f)) continue;
            const Sweep s = SweepCircle(p, remaining, R, f.c, f.r);
            if (s.hit && s.t < best.t) {
                best = s;
                bestCollider = f.collider;
                bestIsMover = true;
            }
        }
        if (bestCollider == nullptr) {
            p += remaining;
            break;
        }
        p += remaining * best.t;
        record(bestCollider, p, best.normal);
        // Movers do not push or slide round each other: the move ends at the contact.
        if (bestIsMover) break;
        remaining *= (1.0f - best.t);
        remaining -= best.normal * glm::dot(remaining, best.normal);
    }

    const glm::vec2 delta = p - start;
    const glm::vec3 moved(delta.x, 0.0f, delta.y);
    mover.transform().SetPosition(mover.transform().position() + moved);
    mover._lastMotion = moved;
    if (self < im.moverPrints.size() && im.movers[self] == &mover) im.UpdateMover(self);
    const CollisionFlags flags = hitCount > 0 ? CollisionSides : CollisionNone;

    // Hits go out once the mover stands where it stopped, so callbacks see the final placement.
    const float len = std::sqrt(glm::dot(d, d));
    const glm::vec3 dir = len > 0.0f ? glm::vec3(d.x, 0.0f, d.y) / len : glm::vec3(0.0f);
    const WeakRef<Component> alive(&mover);
    for (std::size_t i = 0; i < hitCount; ++i) {
        if (!alive || !mover.inPhysics()) break;
        if (!hits[i].collider->inPhysics()) continue;
        ControllerHit hit;
        hit.controller = &mover;
        hit.collider = hits[i].collider;
        hit.normal = glm::vec3(hits[i].normal.x, 0.0f, hits[i].normal.y);
        const glm::vec2 at = hits[i].position - hits[i].normal * me.r;
        hit.point = glm::vec3(at.x, mover.worldCenter().y, at.y);
        hit.moveDirection = dir;
        hit.moveLength = len;
        if (mover._onHit) mover._onHit(hit);
        GameObject& obj = mover.gameObject();
        for (std::size_t k = 0; k < obj.components().size(); ++k) {
            if (!alive || !mover.inPhysics() || !hit.collider->inPhysics()) break;
            Component* comp = obj.components()[k].get();
            if (comp->destroyed() || !comp->isActiveAndEnabled()) continue;
            if (auto* listener = dynamic_cast<IControllerHitListener*>(comp)) listener->OnControllerHit(hit);
        }
    }
    return flags;
}

// --- contacts --------------------------------------------------------------------------------------

namespace {
// Tells the listeners on one side of a contact; kind: 0 enter, 1 stay, 2 exit.
void Notify(const PhysicsWorld* world, const Contact& contact, bool toA, int kind) {
    Collider& self = toA ? *contact.a : *contact.b;
    Collider& other = toA ? *contact.b : *contact.a;
    Collision collision;
    if (contact.solid) {
        collision.collider = &other;
        collision.point = contact.point;
        collision.normal = toA ? contact.normal : -contact.normal;
    }
    const bool solid = contact.solid;
    GameObject& obj = self.gameObject();
    const WeakRef<Component> selfAlive(&self), otherAlive(&other);
    for (std::size_t k = 0; k < obj.components().size(); ++k) {
        if (!selfAlive || !otherAlive) return;
        // A side switched off meanwhile hears nothing more; an exit still reaches the rest.
        if (self.physicsWorld() != world) return;
        if (kind != 2 && other.physicsWorld() != world) return;
        Component* comp = obj.components()[k].get();
        if (comp->destroyed() || !comp->isActiveAndEnabled()) continue;
        if (solid) {
            auto* listener = dynamic_cast<ICollisionListener*>(comp);
            if (listener == nullptr) continue;
            if (kind == 0) listener->OnCollisionEnter(collision);
            else if (kind == 1) listener->OnCollisionStay(collision);
            else listener->OnCollisionExit(collision);
        } else {
            auto* listener = dynamic_cast<ITriggerListener*>(comp);
            if (listener == nullptr) continue;
            if (kind == 0) listener->OnTriggerEnter(other);
            else if (kind == 1) listener->OnTriggerStay(other);
            else listener->OnTriggerExit(other);
        }
    }
}

std::uint64_t PairKey(std::uint32_t sa, std::uint32_t sb) {
    return (static_cast<std::uint64_t>(sa) << 32) | sb;
}
} // namespace

void PhysicsWorld::AfterPhysicsTick() {
    Impl& im = *_impl;
    if (im.inPass) return;

    // Broad phase: the few movers sorted by their left edge; every trigger looks up the movers whose
    // x range can meet its own (a binary search, then a short run).
    im.RefreshMovers(*_world);
    im.RefreshSolids(*_world);
    im.moverOrder.clear();
    float widest = 0.0f;
    for (std::uint32_t k = 0; k < im.moverPrints.size(); ++k) {
        const Aabb2& b = im.moverPrints[k].aabb;
        // A mover placed at a non-finite position touches nothing (and must not upset the sort).
        if (!(std::isfinite(b.min.x) && std::isfinite(b.max.x) && std::isfinite(b.min.y) && std::isfinite(b.max.y)))
            continue;
        im.moverOrder.push_back(k);
        widest = std::max(widest, im.moverPrints[k].aabb.max.x - im.moverPrints[k].aabb.min.x);
    }
    std::sort(im.moverOrder.begin(), im.moverOrder.end(), [&](std::uint32_t a, std::uint32_t b) {
        const float xa = im.moverPrints[a].aabb.min.x, xb = im.moverPrints[b].aabb.min.x;
        return xa < xb || (xa == xb && a < b);
    });
    im.moverMinX.clear();
    for (std::uint32_t k : im.moverOrder) im.moverMinX.push_back(im.moverPrints[k].aabb.min.x);

    im.current.clear();
    for (Collider* c : im.statics) {
        if (!c->isTrigger() || c->shape() == ColliderShape::Plane) continue;
        const Footprint f = MakeFootprint(*c);
        const int layer = c->layer();
        GameObject* owner = &c->gameObject();
        auto k = static_cast<std::size_t>(
            std::lower_bound(im.moverMinX.begin(), im.moverMinX.end(), f.aabb.min.x - widest) - im.moverMinX.begin());
        for (; k < im.moverOrder.size() && im.moverMinX[k] <= f.aabb.max.x; ++k) {
            const Footprint& m = im.moverPrints[im.moverOrder[k]];
            if (!m.aabb.Overlaps(f.aabb)) continue;
            if (&m.collider->gameObject() == owner || im.Ignored(layer, m.collider->layer())) continue;
            if (!Touches(f, m)) continue;
            im.current.push_back({PairKey(c->_serial, m.collider->_serial), c, m.collider, true, false,
                                  false, false, glm::vec3(0.0f), glm::vec3(0.0f)});
        }
    }

    // Solid touches: a mover resting against a wall sits one skin width off it, so touching means
    // within two skin widths.
    for (std::uint32_t k : im.moverOrder) {
        const Footprint& m = im.moverPrints[k];
        auto* mover = static_cast<CharacterMover*>(m.collider);
        const float skin = mover->skinWidth();
        const float reach = m.r + 2.0f * skin + kTouch;
        const float waist = 0.5f * (m.yMin + m.yMax);
        const int layer = mover->layer();
        const Aabb2 area{m.c - glm::vec2(reach), m.c + glm::vec2(reach)};
        im.staticHash.Query(area, [&](std::uint32_t i) {
            const Footprint& w = im.solid[i];
            if (!w.collider->inPhysics() || im.Ignored(layer, w.collider->layer())) return;
            if (!(w.yMax > waist + kTouch && w.yMin < m.yMax)) return;
            const Separation sep = Separate(w, m.c);
            if (sep.distance > reach) return;
            const glm::vec2 at = m.c - sep.normal * m.r;
            im.current.push_back({PairKey(mover->_serial, w.collider->_serial), mover, w.collider,
                                  true, false, false, true, glm::vec3(at.x, waist, at.y),
                                  glm::vec3(sep.normal.x, 0.0f, sep.normal.y)});
        });
        // Other movers: each pair once, keyed by the earlier serial.
        auto q = static_cast<std::size_t>(
            std::lower_bound(im.moverMinX.begin(), im.moverMinX.end(), m.aabb.min.x - widest - 2.0f * skin) -
            im.moverMinX.begin());
        for (; q < im.moverOrder.size() && im.moverMinX[q] <= m.aabb.max.x + 2.0f * skin; ++q) {
            const Footprint& o = im.moverPrints[im.moverOrder[q]];
            auto* other = static_cast<CharacterMover*>(o.collider);
            if (other->_serial <= mover->_serial || im.Ignored(layer, other->layer())) continue;
            if (!VerticalOverlap(m, o)) continue;
            const glm::vec2 delta = m.c - o.c;
            const float limit = m.r + o.r + skin + other->skinWidth() + kTouch;
            const float dist2 = glm::dot(delta, delta);
            if (dist2 > limit * limit) continue;
            const float dist = std::sqrt(dist2);
            const glm::vec2 n = dist > 1e-6f ? delta / dist : glm::vec2(1.0f, 0.0f);
            const glm::vec2 at = m.c - n * m.r;
            im.current.push_back({PairKey(mover->_serial, other->_serial), mover, other, true, false,
                                  false, true, glm::vec3(at.x, waist, at.y), glm::vec3(n.x, 0.0f, n.y)});
        }
    }
    std::sort(im.current.begin(), im.current.end(), [](const auto& a, const auto& b) { return a.key < b.key; });

    // Merge the last pass's contacts with this one's, in key order.
    im.next.clear();
    im.events.clear();
    std::size_t i = 0, j = 0;
    const auto& prev = im.contacts;
    while (i < prev.size() || j < im.current.size()) {
        if (i < prev.size() && !prev[i].alive) {
            ++i;
            continue;
        }
        if (j >= im.current.size() || (i < prev.size() && prev[i].key < im.current[j].key)) {
            im.events.push_back({Impl::Kind::Exit, 0, prev[i]});
            ++i;
        } else if (i >= prev.size() || im.current[j].key < prev[i].key) {
            im.events.push_back({Impl::Kind::Enter, static_cast<std::uint32_t>(im.next.size()), {}});
            im.next.push_back(im.current[j]);
            ++j;
        } else {
            // Lasting: who has heard the enter carries over, where it touches is fresh.
            im.events.push_back({Impl::Kind::Stay, static_cast<std::uint32_t>(im.next.size()), {}});
            Contact lasting = im.current[j];
            lasting.aEntered = prev[i].aEntered;
            lasting.bEntered = prev[i].bEntered;
            im.next.push_back(lasting);
            ++i;
            ++j;
        }
    }
    im.contacts.swap(im.next);

    im.inPass = true;
    const std::uint32_t generation = im.generation;
    for (std::size_t e = 0; e < im.events.size(); ++e) {
        if (im.generation != generation) break;  // the scene went away under us
        const Impl::Event& ev = im.events[e];
        if (ev.kind == Impl::Kind::Exit) {
            const Contact& ended = ev.exit;
            if (ended.aEntered && ended.a->_physics == this) Notify(this, ended, true, 2);
            if (im.generation != generation) break;
            if (ended.bEntered && ended.b->_physics == this) Notify(this, ended, false, 2);
            continue;
        }
        const int kind = ev.kind == Impl::Kind::Enter ? 0 : 1;
        if (ev.index >= im.contacts.size() || !im.contacts[ev.index].alive) continue;
        im.contacts[ev.index].aEntered = true;
        Notify(this, Contact(im.contacts[ev.index]), true, kind);
        if (im.generation != generation || !im.contacts[ev.index].alive) continue;
        im.contacts[ev.index].bEntered = true;
        Notify(this, Contact(im.contacts[ev.index]), false, kind);
    }
    im.inPass = false;
    if (im.generation == generation)
        im.contacts.erase(std::remove_if(im.contacts.begin(), im.contacts.end(), [](const auto& c) { return !c.alive; }),
                          im.contacts.end());
}

void PhysicsWorld::OnSceneUnload() {
    // Everything is about to go: drop contacts without exits, so no listener runs on a dying scene.
    ++_impl->generation;
    _impl->contacts.clear();
}

// --- queries ---------------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask layerMask,
                           RaycastHit& out, bool hitTriggers) const {
    const float len = glm::length(direction);
    if (!(len > 1e-12f) || !std::isfinite(len) || !(maxDistance >= 0.0f)) return false;
    const glm::vec3 d = direction / len;
    float best = maxDistance;
    bool found = false;
    auto consider = [&](Collider* c, const RayResult& r) {
        if (r.hit && r.t <= best) {
            if (found && r.t == best) return;  // first registered wins a tie
            best = r.t;
            found = true;
            out.collider = c;
            out.distance = r.t;
            out.point = origin + d * r.t;
            out.normal = r.normal;
        }
    };
    for (Collider* c : _impl->statics) {
        if (c->isTrigger() && !hitTriggers) continue;
        if (!Layers::Contains(layerMask, c->layer())) continue;
        switch (c->shape()) {
        case ColliderShape::Sphere: {
            auto* s = static_cast<SphereCollider*>(c);
            consider(c, RaySphere(origin, d, s->worldCenter(), s->worldRadius()));
            break;
        }
        case ColliderShape::Box: consider(c, RayBox(origin, d, *static_cast<BoxCollider*>(c))); break;
        case ColliderShape::Plane: consider(c, RayPlane(origin, d, *static_cast<PlaneCollider*>(c))); break;
        case ColliderShape::Capsule: break;
        }
    }
    for (CharacterMover* m : _impl->movers)
        if (Layers::Contains(layerMask, m->layer())) consider(m, RayCapsule(origin, d, *m));
    return found;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount) {
        Log::Error("PhysicsWorld: layer out of range in IgnoreLayerCollision");
        return;
    }
    auto& m = _impl->ignore;
    const auto ia = static_cast<std::size_t>(a), ib = static_cast<std::size_t>(b);
    if (ignore) {
        m[ia] |= Layers::Mask(b);
        m[ib] |= Layers::Mask(a);
    } else {
        m[ia] &= ~Layers::Mask(b);
        m[ib] &= ~Layers::Mask(a);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return _impl->Ignored(a, b); }

std::size_t PhysicsWorld::colliderCount() const { return _impl->statics.size() + _impl->movers.size(); }
std::size_t PhysicsWorld::moverCount() const { return _impl->movers.size(); }
std::size_t PhysicsWorld::contactCount() const {
    return static_cast<std::size_t>(
        std::count_if(_impl->contacts.begin(), _impl->contacts.end(), [](const auto& c) { return c.alive; }));
}

} // namespace engine
