#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactListeners.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SpatialHash.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <utility>

namespace engine {

using namespace physics_detail;

namespace {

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

// The footprint of a collider where it stands now (planes have none: an empty one). Here rather than
// with the geometry, so the trigger pass gets it inlined.
Footprint MakeFootprint(Collider& c) {
    switch (c.shape()) {
    case ColliderShape::Sphere: {
        auto& s = static_cast<SphereCollider&>(c);
        const glm::vec3 centre = s.worldCenter();
        const float r = s.worldRadius();
        return CircleFootprint(c, centre, r, centre.y - r, centre.y + r);
    }
    case ColliderShape::Capsule: {
        // The centre once (a matrix product each time): the bottom and top as worldBottom and worldTop.
        // The scale once too, for the radius and the height.
        auto& m = static_cast<CharacterMover&>(c);
        const glm::vec3 centre = m.worldCenter();
        const glm::vec3 scale = m.transform().lossyScale();
        const float half = m.worldHalfHeightAt(std::abs(scale.y));
        return CircleFootprint(c, centre, m.worldRadiusAt(glm::abs(scale)), centre.y - half, centre.y + half);
    }
    case ColliderShape::Box: {
        auto& b = static_cast<BoxCollider&>(c);
        Footprint f = BoxFootprint(b.worldCenter(), b.transform().rotation(), b.worldHalfExtents());
        f.collider = &c;
        return f;
    }
    case ColliderShape::Plane: break;
    }
    Footprint f;
    f.collider = &c;
    return f;
}

enum class ContactKind : std::uint8_t { Trigger, Solid };
enum class Phase : std::uint8_t { Enter, Stay, Exit };

// A trigger contact has the trigger as a and the mover as b; a solid touch has the mover as a and the
// wall or the later mover as b. The key orders contacts: a's serial, then b's.
struct Contact {
    std::uint64_t key = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    ContactKind kind = ContactKind::Trigger;
    bool alive = true;
    bool aEntered = false;
    bool bEntered = false;
    glm::vec3 point{0.0f};   // solid touches only
    glm::vec3 normal{0.0f};  // from b towards a
};

void Notify(const PhysicsWorld* world, const Contact& contact, bool toA, Phase phase);

} // namespace

struct PhysicsWorld::Impl {
    static constexpr float kCellSize = 4.0f;  // a few unit radii

    std::vector<Collider*> statics;  // boxes, spheres and planes, triggers included
    std::vector<CharacterMover*> movers;
    std::uint32_t nextSerial = 1;
    std::array<LayerMask, Layers::kCount> ignore{};

    // Solid statics for moves, rebuilt when the solid set changes or one of them moved.
    SpatialHash staticHash{kCellSize};
    std::vector<Footprint> solid;
    std::vector<Aabb2> solidBoxes;
    std::vector<glm::mat4> solidWorld;                        // world matrix when taken
    std::vector<std::pair<glm::vec3, glm::quat>> solidLocal;  // local placement when taken
    bool solidDirty = true;
    StampKey solidStamp;
    // The walls' transforms count their changes here. Equal to solidChangesSeen: no wall moved since
    // all of them were last compared (their matrices read, so the next change is counted).
    std::uint64_t solidChanges = 0;
    std::uint64_t solidChangesSeen = 0;
    bool solidWatched = false;

    // Mover footprints, taken again when a mover's transform changed since (its change count moved
    // on), when its shape changed, and after each of its own moves.
    std::vector<Footprint> moverPrints;
    std::vector<std::uint32_t> moverChanges;  // its transform's change count when the print was taken
    // What else a mover's print was taken from: a unit that since then only turned keeps its print
    // for its own next move (see KeepsPrint).
    struct MoverPlacement {
        glm::vec3 localPosition{0.0f};
        glm::vec3 localScale{1.0f};
        const Transform* parent = nullptr;
        std::uint32_t parentChanges = 0;
    };
    std::vector<MoverPlacement> moverPlacements;
    bool moverDirty = true;

    // Trigger statics (planes aside) with their footprints, taken again only when the transform or
    // the shape changed: most triggers stand still for their whole life.
    struct TriggerPrint {
        Collider* collider = nullptr;
        Footprint print;
        std::uint32_t changes = 0;
        bool fresh = false;
    };
    std::vector<TriggerPrint> triggers;

    // Per-move scratch.
    std::vector<std::uint32_t> candidates;

    struct Event {
        Phase phase;
        std::uint32_t index;  // into contacts for enter and stay
        Contact exit;         // the ended contact for exit
    };
    // The broad phase: movers with a finite placement, sorted by their left edge.
    std::vector<std::uint32_t> moverOrder;
    std::vector<float> moverMinX;
    float widestMover = 0.0f;
    std::vector<Contact> contacts;  // alive after the last pass, in key order
    std::vector<Contact> current;   // found by this pass
    std::vector<Contact> next;
    std::vector<Event> events;
    bool inPass = false;
    std::uint32_t generation = 0;

    bool Ignored(int a, int b) const {
        if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount) return false;
        return (ignore[static_cast<std::size_t>(a)] & Layers::Mask(b)) != 0;
    }

    static std::uint64_t PairKey(const Collider& a, const Collider& b) {
        return (static_cast<std::uint64_t>(a._serial) << 32) | b._serial;
    }
    static bool IsSolid(const Collider& c) { return !c.isTrigger() && c.shape() != ColliderShape::Plane; }
    // A static that takes part in the trigger pass.
    static bool IsTriggerStatic(const Collider& c) {
        return c.isTrigger() && c.shape() != ColliderShape::Plane && c.shape() != ColliderShape::Capsule;
    }
    void ListTrigger(Collider& c) {
        c._triggerSlot = static_cast<std::uint32_t>(triggers.size());
        TriggerPrint entry;
        entry.collider = &c;
        triggers.push_back(entry);
    }
    void UnlistTrigger(Collider& c) {
        const std::size_t slot = c._triggerSlot;
        c._triggerSlot = Collider::kNoSlot;
        if (slot >= triggers.size() || triggers[slot].collider != &c) return;
        triggers[slot] = triggers.back();
        triggers[slot].collider->_triggerSlot = static_cast<std::uint32_t>(slot);
        triggers.pop_back();
    }
    bool SolidListed(const Collider& c) const {
        return std::any_of(solid.begin(), solid.end(), [&c](const Footprint& f) { return f.collider == &c; });
    }

    static constexpr std::size_t kNoMover = static_cast<std::size_t>(-1);

    void RefreshSolids(const World& world);
    void WatchSolids();
    void Unwatch(Collider& c);
    // Takes again the prints of movers that changed, all but keep's.
    void RefreshMovers(std::size_t keep = kNoMover);
    bool KeepsPrint(std::size_t i) const;
    // The footprint reads the world matrix, so the count taken after it moves on at the next change
    // (the parent's matrix is read with it, so the parent's count moves on likewise).
    void UpdateMover(std::size_t i) {
        moverPrints[i] = MakeFootprint(*movers[i]);
        const Transform& t = movers[i]->transform();
        moverChanges[i] = t.changeCount();
        moverPlacements[i] = {t.localPosition(), t.localScale(), t.parent(),
                              t.parent() != nullptr ? t.parent()->changeCount() : 0u};
    }

    // The steps of one contact pass.
    void SortMovers();
    void FindTriggerTouches();
    void FindSolidTouches();
    void Merge();
    void Dispatch(const PhysicsWorld& owner);
};

void PhysicsWorld::Impl::RefreshSolids(const World& world) {
    const StampKey stamp = CurrentStamp(world);
    if (!solidDirty) {
        const bool sameTick = stamp == solidStamp;
        solidStamp = stamp;
        if (solidWatched && solidChanges == solidChangesSeen) return;
        // Walls are few and almost never move: within a tick, one placed anew is seen by its local
        // placement; on each new tick or frame by its world matrix (a parent may have moved).
        bool moved = false;
        for (std::size_t i = 0; i < solid.size() && !moved; ++i) {
            const Transform& t = solid[i].collider->transform();
            moved = sameTick ? t.localPosition() != solidLocal[i].first || t.localRotation() != solidLocal[i].second
                             : t.localToWorldMatrix() != solidWorld[i];
        }
        if (!moved) {
            // Every matrix was read just now and none changed.
            if (!sameTick) WatchSolids();
            return;
        }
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
    WatchSolids();
}

void PhysicsWorld::Impl::WatchSolids() {
    for (const Footprint& f : solid) f.collider->transform().WatchChanges(&solidChanges);
    solidChangesSeen = solidChanges;
    solidWatched = true;
}

void PhysicsWorld::Impl::Unwatch(Collider& c) {
    Transform& t = c.transform();
    if (t.changeWatch() != &solidChanges) return;
    t.WatchChanges(nullptr);
    // A wall may share the transform: compare them all again until they are watched anew.
    solidWatched = false;
}

void PhysicsWorld::Impl::RefreshMovers(std::size_t keep) {
    if (!moverDirty) {
        // Moved, turned, rescaled or placed anew (itself or through a parent) since the print was taken.
        for (std::size_t i = 0; i < movers.size(); ++i)
            if (i != keep && movers[i]->transform().changeCount() != moverChanges[i]) UpdateMover(i);
        return;
    }
    moverDirty = false;
    moverPrints.resize(movers.size());
    moverChanges.resize(movers.size());
    moverPlacements.resize(movers.size());
    for (std::size_t i = 0; i < movers.size(); ++i) UpdateMover(i);
}

namespace {

bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool SameBits(const glm::vec3& a, const glm::vec3& b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }
bool Finite(const glm::quat& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

} // namespace

// Units turn every tick just before they move. The print's centre is the world matrix applied to the
// collider's centre; for a centre at the origin that is the matrix's translation column plus the
// other columns times zero. The translation column comes from the parent's matrix and the local
// position alone, and adding those (signed) zeros to a non-zero coordinate gives the coordinate
// itself, whatever the rotation, while the rotation stays finite. So when nothing but the local
// rotation changed, a print with non-zero finite x and z is still exact (its height can differ only
// in the sign of a zero, which none of its uses can tell). The radius and the height read the scales
// only. The print is not taken anew here, so its change count is left as it was: the move that
// follows takes the print again after placing the unit.
bool PhysicsWorld::Impl::KeepsPrint(std::size_t i) const {
    const CharacterMover& m = *movers[i];
    const Transform& t = m.transform();
    if (t.changeCount() == moverChanges[i]) return false;  // unchanged: nothing to keep
    const Footprint& f = moverPrints[i];
    const MoverPlacement& was = moverPlacements[i];
    return m.center() == glm::vec3(0.0f) && f.c.x != 0.0f && f.c.y != 0.0f && std::isfinite(f.c.x) &&
           std::isfinite(f.c.y) && std::isfinite(f.y) && SameBits(t.localPosition(), was.localPosition) &&
           SameBits(t.localScale(), was.localScale) && t.parent() == was.parent &&
           (was.parent == nullptr || was.parent->changeCount() == was.parentChanges) && Finite(t.localRotation());
}

// --- life ------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world, World::Passkey) : _world(&world), _impl(std::make_unique<Impl>()) {
    // Colliders enabled before the physics world existed join now.
    for (Transform* root : world.Roots())
        for (Collider* c : root->gameObject().GetComponentsInChildren<Collider>())
            if (c->isActiveAndEnabled()) Register(*c);
}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : _impl->statics) {
        _impl->Unwatch(*c);
        c->_physics = nullptr;
        c->_triggerSlot = Collider::kNoSlot;
    }
    for (CharacterMover* m : _impl->movers) m->_physics = nullptr;
}

PhysicsWorld* PhysicsWorld::Find(const World& world) { return world.Find<PhysicsWorld>(); }

void PhysicsWorld::Register(Collider& collider) {
    if (collider._physics != nullptr) return;
    Impl& im = *_impl;
    collider._physics = this;
    if (collider._serial == 0) collider._serial = im.nextSerial++;
    // Its listeners are taken now, as it joins (with its object's spawn), not at its first contact.
    ListenersOf(collider).Refresh(collider.gameObject());
    if (collider.shape() == ColliderShape::Capsule) {
        collider._slot = static_cast<std::uint32_t>(im.movers.size());
        im.movers.push_back(static_cast<CharacterMover*>(&collider));
        im.moverDirty = true;
    } else {
        collider._slot = static_cast<std::uint32_t>(im.statics.size());
        im.statics.push_back(&collider);
        if (Impl::IsTriggerStatic(collider)) im.ListTrigger(collider);
        if (Impl::IsSolid(collider)) im.solidDirty = true;
    }
}

void PhysicsWorld::ShapeChanged(Collider& collider) {
    Impl& im = *_impl;
    if (collider.shape() != ColliderShape::Capsule) {
        const bool listed = collider._triggerSlot != Collider::kNoSlot;
        if (Impl::IsTriggerStatic(collider) != listed) {
            if (listed) im.UnlistTrigger(collider);
            else im.ListTrigger(collider);
        } else if (listed) {
            im.triggers[collider._triggerSlot].fresh = false;
        }
        // A trigger switched to solid (or back) changes the solid set too.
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
        im.Unwatch(collider);
        removeFrom(im.statics);
        if (collider._triggerSlot != Collider::kNoSlot) im.UnlistTrigger(collider);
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
        if (notify && otherEntered && other->_physics == this) Notify(this, ended, !removedIsA, Phase::Exit);
    }
}

// --- movers ----------------------------------------------------------------------------------------

CollisionFlags PhysicsWorld::MoveMover(CharacterMover& mover, const glm::vec3& motion) {
    Impl& im = *_impl;
    im.RefreshSolids(*_world);
    const std::size_t self = mover._slot;
    const bool turnedOnly = !im.moverDirty && self < im.moverPrints.size() && im.movers[self] == &mover &&
                            im.KeepsPrint(self);
    im.RefreshMovers(turnedOnly ? self : Impl::kNoMover);
    const bool listed = self < im.moverPrints.size() && im.movers[self] == &mover;
    // Its print is current: RefreshMovers took it again if anything about it changed.
    const Footprint me = listed ? im.moverPrints[self] : MakeFootprint(mover);
    const float R = me.r + mover.skinWidth();
    const glm::vec2 start = me.c;
    glm::vec2 p = start;
    const glm::vec2 d(motion.x, motion.z);
    const int myLayer = mover.layer();

    const float waist = me.y;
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

    std::array<HitRecord, 8> hits;  // the first hitCount are set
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
    if (hitCount == 0) return CollisionNone;
    const CollisionFlags flags = CollisionSides;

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
        if (!alive || !mover.inPhysics() || !hit.collider->inPhysics()) break;
        ForEachListener(
            ListenersOf(mover), mover.gameObject(), &ContactListeners::hits,
            [&] { return alive && mover.inPhysics() && hit.collider->inPhysics(); },
            [&](IControllerHitListener& listener) { listener.OnControllerHit(hit); });
    }
    return flags;
}


// --- contacts --------------------------------------------------------------------------------------

namespace {

// Tells the listeners on one side of a contact.
void Notify(const PhysicsWorld* world, const Contact& contact, bool toA, Phase phase) {
    Collider& self = toA ? *contact.a : *contact.b;
    Collider& other = toA ? *contact.b : *contact.a;
    const WeakRef<Component> selfAlive(&self), otherAlive(&other);
    // A side switched off meanwhile hears nothing more; an exit still reaches the rest.
    auto go = [&] {
        return selfAlive && otherAlive && self.physicsWorld() == world &&
               (phase == Phase::Exit || other.physicsWorld() == world);
    };
    if (contact.kind == ContactKind::Solid) {
        Collision collision;
        collision.collider = &other;
        collision.point = contact.point;
        collision.normal = toA ? contact.normal : -contact.normal;
        ForEachListener(ListenersOf(self), self.gameObject(), &ContactListeners::collisions, go,
                        [&](ICollisionListener& listener) {
                            if (phase == Phase::Enter) listener.OnCollisionEnter(collision);
                            else if (phase == Phase::Stay) listener.OnCollisionStay(collision);
                            else listener.OnCollisionExit(collision);
                        });
    } else {
        ForEachListener(ListenersOf(self), self.gameObject(), &ContactListeners::triggers, go,
                        [&](ITriggerListener& listener) {
                            if (phase == Phase::Enter) listener.OnTriggerEnter(other);
                            else if (phase == Phase::Stay) listener.OnTriggerStay(other);
                            else listener.OnTriggerExit(other);
                        });
    }
}

} // namespace

// The few movers sorted by their left edge: every trigger then looks up the movers whose x range can
// meet its own (a binary search, then a short run).
void PhysicsWorld::Impl::SortMovers() {
    moverOrder.clear();
    widestMover = 0.0f;
    for (std::uint32_t k = 0; k < moverPrints.size(); ++k) {
        const Aabb2& b = moverPrints[k].aabb;
        // A mover placed at a non-finite position touches nothing (and must not upset the sort).
        if (!(std::isfinite(b.min.x) && std::isfinite(b.max.x) && std::isfinite(b.min.y) && std::isfinite(b.max.y)))
            continue;
        moverOrder.push_back(k);
        widestMover = std::max(widestMover, b.max.x - b.min.x);
    }
    std::sort(moverOrder.begin(), moverOrder.end(), [&](std::uint32_t a, std::uint32_t b) {
        const float xa = moverPrints[a].aabb.min.x, xb = moverPrints[b].aabb.min.x;
        return xa < xb || (xa == xb && a < b);
    });
    moverMinX.clear();
    for (std::uint32_t k : moverOrder) moverMinX.push_back(moverPrints[k].aabb.min.x);
}

// Contacts come out sorted by their keys afterwards, so the order in which triggers are visited does
// not matter.
void PhysicsWorld::Impl::FindTriggerTouches() {
    for (TriggerPrint& t : triggers) {
        Collider* c = t.collider;
        const Transform& placed = c->transform();
        if (!t.fresh || placed.changeCount() != t.changes) {
            t.print = MakeFootprint(*c);
            t.changes = placed.changeCount();
            t.fresh = true;
        }
        const Footprint& f = t.print;
        const int layer = c->layer();
        GameObject* owner = &c->gameObject();
        auto k = static_cast<std::size_t>(
            std::lower_bound(moverMinX.begin(), moverMinX.end(), f.aabb.min.x - widestMover) - moverMinX.begin());
        for (; k < moverOrder.size() && moverMinX[k] <= f.aabb.max.x; ++k) {
            const Footprint& m = moverPrints[moverOrder[k]];
            if (!m.aabb.Overlaps(f.aabb)) continue;
            if (&m.collider->gameObject() == owner || Ignored(layer, m.collider->layer())) continue;
            if (!Touches(f, m)) continue;
            current.push_back({.key = PairKey(*c, *m.collider), .a = c, .b = m.collider, .kind = ContactKind::Trigger});
        }
    }
}

// A mover resting against a wall sits one skin width off it, so touching means within two skin widths.
void PhysicsWorld::ReserveForSpawns(double ratio) {
    Impl& im = *_impl;
    static constexpr std::size_t kFloor = 256;
    auto room = [ratio](auto& list) {
        const auto wanted = static_cast<std::size_t>(static_cast<double>(list.size()) * (1.0 + ratio));
        list.reserve(std::max(wanted, kFloor));
    };
    room(im.statics);
    room(im.movers);
    room(im.moverPrints);
    room(im.moverChanges);
    room(im.moverPlacements);
    room(im.triggers);
    room(im.candidates);
    room(im.moverOrder);
    room(im.moverMinX);
    // Contacts: the pass swaps these lists around, so each gets room for the most there may be.
    const std::size_t most = std::max({im.contacts.size(), im.current.size(), im.next.size(), kFloor});
    const auto contacts = static_cast<std::size_t>(static_cast<double>(most) * (1.0 + ratio));
    im.contacts.reserve(contacts);
    im.current.reserve(contacts);
    im.next.reserve(contacts);
    im.events.reserve(2 * contacts);
}

void PhysicsWorld::Impl::FindSolidTouches() {
    for (std::uint32_t k : moverOrder) {
        const Footprint& m = moverPrints[k];
        auto* mover = static_cast<CharacterMover*>(m.collider);
        const float skin = mover->skinWidth();
        const float reach = m.r + 2.0f * skin + kTouch;
        const float waist = 0.5f * (m.yMin + m.yMax);
        const int layer = mover->layer();
        const Aabb2 area{m.c - glm::vec2(reach), m.c + glm::vec2(reach)};
        staticHash.Query(area, [&](std::uint32_t i) {
            const Footprint& w = solid[i];
            if (!w.collider->inPhysics() || Ignored(layer, w.collider->layer())) return;
            if (!(w.yMax > waist + kTouch && w.yMin < m.yMax)) return;
            const Separation sep = Separate(w, m.c);
            if (sep.distance > reach) return;
            const glm::vec2 at = m.c - sep.normal * m.r;
            current.push_back({.key = PairKey(*mover, *w.collider),
                               .a = mover,
                               .b = w.collider,
                               .kind = ContactKind::Solid,
                               .point = glm::vec3(at.x, waist, at.y),
                               .normal = glm::vec3(sep.normal.x, 0.0f, sep.normal.y)});
        });
        // Other movers: each pair once, keyed by the earlier serial.
        auto q = static_cast<std::size_t>(
            std::lower_bound(moverMinX.begin(), moverMinX.end(), m.aabb.min.x - widestMover - 2.0f * skin) -
            moverMinX.begin());
        for (; q < moverOrder.size() && moverMinX[q] <= m.aabb.max.x + 2.0f * skin; ++q) {
            const Footprint& o = moverPrints[moverOrder[q]];
            auto* other = static_cast<CharacterMover*>(o.collider);
            if (other->_serial <= mover->_serial || Ignored(layer, other->layer())) continue;
            if (!VerticalOverlap(m, o)) continue;
            const glm::vec2 delta = m.c - o.c;
            const float limit = m.r + o.r + skin + other->skinWidth() + kTouch;
            const float dist2 = glm::dot(delta, delta);
            if (dist2 > limit * limit) continue;
            const float dist = std::sqrt(dist2);
            const glm::vec2 n = dist > 1e-6f ? delta / dist : glm::vec2(1.0f, 0.0f);
            const glm::vec2 at = m.c - n * m.r;
            current.push_back({.key = PairKey(*mover, *other),
                               .a = mover,
                               .b = other,
                               .kind = ContactKind::Solid,
                               .point = glm::vec3(at.x, waist, at.y),
                               .normal = glm::vec3(n.x, 0.0f, n.y)});
        }
    }
}

// The last pass's contacts against this one's, both in key order: exits, enters and stays.
void PhysicsWorld::Impl::Merge() {
    std::sort(current.begin(), current.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    next.clear();
    events.clear();
    std::size_t i = 0, j = 0;
    const auto& prev = contacts;
    while (i < prev.size() || j < current.size()) {
        if (i < prev.size() && !prev[i].alive) {
            ++i;
            continue;
        }
        if (j >= current.size() || (i < prev.size() && prev[i].key < current[j].key)) {
            events.push_back({Phase::Exit, 0, prev[i]});
            ++i;
        } else if (i >= prev.size() || current[j].key < prev[i].key) {
            events.push_back({Phase::Enter, static_cast<std::uint32_t>(next.size()), {}});
            next.push_back(current[j]);
            ++j;
        } else {
            // Lasting: who has heard the enter carries over, where it touches is fresh.
            events.push_back({Phase::Stay, static_cast<std::uint32_t>(next.size()), {}});
            Contact lasting = current[j];
            lasting.aEntered = prev[i].aEntered;
            lasting.bEntered = prev[i].bEntered;
            next.push_back(lasting);
            ++i;
            ++j;
        }
    }
    contacts.swap(next);
}

void PhysicsWorld::Impl::Dispatch(const PhysicsWorld& owner) {
    inPass = true;
    const std::uint32_t startGeneration = generation;
    for (std::size_t e = 0; e < events.size(); ++e) {
        if (generation != startGeneration) break;  // the scene went away under us
        const Event& ev = events[e];
        if (ev.phase == Phase::Exit) {
            const Contact& ended = ev.exit;
            if (ended.aEntered && ended.a->_physics == &owner) Notify(&owner, ended, true, Phase::Exit);
            if (generation != startGeneration) break;
            if (ended.bEntered && ended.b->_physics == &owner) Notify(&owner, ended, false, Phase::Exit);
            continue;
        }
        if (ev.index >= contacts.size() || !contacts[ev.index].alive) continue;
        contacts[ev.index].aEntered = true;
        Notify(&owner, Contact(contacts[ev.index]), true, ev.phase);
        if (generation != startGeneration || !contacts[ev.index].alive) continue;
        contacts[ev.index].bEntered = true;
        Notify(&owner, Contact(contacts[ev.index]), false, ev.phase);
    }
    inPass = false;
    if (generation == startGeneration)
        contacts.erase(std::remove_if(contacts.begin(), contacts.end(), [](const auto& c) { return !c.alive; }),
                       contacts.end());
}

void PhysicsWorld::AfterPhysicsTick() {
    Impl& im = *_impl;
    if (im.inPass) return;
    im.RefreshMovers();
    im.RefreshSolids(*_world);
    im.SortMovers();
    im.current.clear();
    im.FindTriggerTouches();
    im.FindSolidTouches();
    im.Merge();
    im.Dispatch(*this);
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
        case ColliderShape::Box: {
            auto* b = static_cast<BoxCollider*>(c);
            consider(c, RayBox(origin, d, b->worldCenter(), b->transform().rotation(), b->worldHalfExtents()));
            break;
        }
        case ColliderShape::Plane: {
            auto* p = static_cast<PlaneCollider*>(c);
            consider(c, RayPlane(origin, d, p->worldCenter(), p->transform().rotation(), p->size(),
                                 glm::abs(p->transform().lossyScale())));
            break;
        }
        case ColliderShape::Capsule: break;
        }
    }
    for (CharacterMover* m : _impl->movers)
        if (Layers::Contains(layerMask, m->layer())) consider(m, RayCapsule(origin, d, m->worldCenter(), m->worldRadius(), m->worldBottom(), m->worldTop()));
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
