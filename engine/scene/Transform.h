#pragma once
// Placement of a scene object. Convention: y is up, the water is the x-z plane, the frame is
// left-handed (yaw 0 looks along +z, yaw 90 along +x; forward = (sin yaw, 0, cos yaw)).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/BlockPool.h"

#include <cstdint>
#include <vector>

namespace engine {

class GameObject;

class Transform;
// Children (and the world's roots) keep their storage in the block pool.
using TransformList = std::vector<Transform*, PoolAllocator<Transform*>>;

class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *_owner; }

    // Local placement, relative to the parent.
    const glm::vec3& localPosition() const { return _localPosition; }
    const glm::quat& localRotation() const { return _localRotation; }
    const glm::vec3& localScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& p) {
        EndKeptPlacement();
        _localPosition = p;
        MarkDirty();
    }
    void SetLocalRotation(const glm::quat& q) {
        EndKeptPlacement();
        _localRotation = glm::normalize(q);
        MarkDirty();
    }
    void SetLocalScale(const glm::vec3& s) {
        EndKeptPlacement();
        _localScale = s;
        MarkDirty();
    }
    void SetLocalScale(float s) { SetLocalScale(glm::vec3(s)); }

    // World placement. Under parents that all sit at the origin unturned and unscaled (the usual
    // containers of pooled objects) world is local, read without this transform's caches.
    glm::vec3 position() const {
        if (_parent == nullptr || _parent->WorldIsIdentity()) return _localPosition;
        return CachedPosition();
    }
    glm::quat rotation() const {
        if (_parent == nullptr || _parent->WorldIsIdentity()) return _localRotation;
        return CachedRotation();
    }
    // Product of the scales up the hierarchy (exact for uniform scales). Under parents at the
    // identity that product is the local scale itself (1 * s == s exactly).
    glm::vec3 lossyScale() const {
        if (_parent == nullptr || _parent->WorldIsIdentity()) return _localScale;
        return CachedScale();
    }
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    // Inline for the usual case of a parent at the identity (every tail toy, every physics tick).
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
        // The same arithmetic as SetPosition then SetRotation, with one stale marking.
        SetPositionAndUnitRotation(p, glm::normalize(q));
    }
    // The same with n already glm::normalize of the rotation (callers that normalise many at once).
    void SetPositionAndUnitRotation(const glm::vec3& p, const glm::quat& n) {
        EndKeptPlacement();
        if (_parent == nullptr || _parent->WorldIsIdentity()) {
            // World is local, without reading the parent's caches.
            _localPosition = p;
            _localRotation = n;
            MarkDirty();
            return;
        }
        SetUnderParent(p, n);
    }

    // True when this transform's children have world placement equal to local (it and every ancestor
    // sit at the origin unturned and unscaled), so that a caller placing many children of one parent
    // asks once and then reads and writes their local values.
    bool PlacesChildrenAsLocal() const { return WorldIsIdentity(); }
    // Local position and n, already glm::normalize of the rotation, without asking about the parent.
    void SetLocalPositionAndUnitRotation(const glm::vec3& p, const glm::quat& n) {
        EndKeptPlacement();
        _localPosition = p;
        _localRotation = n;
        MarkDirty();
    }

    // The same placement, made by a keeper that holds a copy of it (a tail keeps where it put its toys,
    // so that neither it nor the toy registry reads them back). The placement stays kept until anything
    // else writes this transform's local values or its parent, or its object is destroyed; the world
    // counts every such end (World::keptPlacementEnds). A keeper that finds the count where it was
    // after its own placements knows that each of them still holds, without reading one transform.
    // What a kept placement leaves open is the parent: world equals local only while the parent still
    // places its children as local, which the keeper asks itself. One keeper per transform.
    void SetLocalPositionAndUnitRotationKept(const glm::vec3& p, const glm::quat& n) {
        _localPosition = p;
        _localRotation = n;
        MarkDirty();
        _kept = true;
    }
    bool placementKept() const { return _kept; }
    // The keeper's own other writes: a new local scale that keeps its placement (it knows of it), and
    // giving the placement up (nobody else relies on it). Neither is counted as an end.
    void SetLocalScaleKept(const glm::vec3& s) {
        _localScale = s;
        MarkDirty();
    }
    void GiveUpKeptPlacement() { _kept = false; }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    void SetForward(const glm::vec3& direction);

    // Turns the transform so that forward points at the target and up stays as close to worldUp as it can.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    // Euler angles in degrees: roll about z, then pitch about x, then yaw about y. Read back in [0, 360).
    glm::vec3 eulerAngles() const { return ToEuler(rotation()); }
    glm::vec3 localEulerAngles() const { return ToEuler(_localRotation); }
    // eulerAngles().y alone (the same value), for the many per-tick readers that steer by heading.
    float yawDegrees() const { return ToEulerYaw(rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEuler(degrees)); }
    void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(FromEuler(degrees)); }
    static glm::quat FromEuler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& q);
    static float ToEulerYaw(const glm::quat& q);

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const { return glm::inverse(rotation()) * world; }

    // Hierarchy.
    Transform* parent() const { return _parent; }
    // Keeps the world placement when worldPositionStays, else keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return _children.size(); }
    Transform* GetChild(std::size_t index) const { return _children.at(index); }
    const TransformList& children() const { return _children; }
    // Room for count children, so a container that a match fills keeps its list where it is.
    void ReserveChildren(std::size_t count) { _children.reserve(count); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;
    Transform& root();

    // Counts changes of this transform's world placement into *counter (nullptr: none), so that a
    // watcher of a few transforms learns that none moved without reading them. A change is counted
    // when the placement was read since the previous one (a cache refreshed): read the world matrix
    // after looking at the count to be told of the next change.
    void WatchChanges(std::uint64_t* counter) { _changeWatch = counter; }
    const std::uint64_t* changeWatch() const { return _changeWatch; }
    // This transform's own count of such changes: a cache of something derived from the world
    // placement takes it right after reading the placement, and is still good while it is unchanged.
    std::uint32_t changeCount() const { return _changes; }

private:
    friend class World;
    friend class GameObject;
    void DetachFromParent();
    // Any write but a kept placement ends the kept one (counted by the world, so out of line).
    void EndKeptPlacement() {
        if (_kept) CountKeptPlacementEnd();
    }
    void CountKeptPlacementEnd();
    // World placement is cached; a change marks this transform and everything below it stale.
    // (A stale transform never has a fresh descendant, so marking can stop at a stale one.)
    // Three caches, each refreshed on demand: placement (position, rotation, scale), the matrix and
    // its inverse. A fresh cache implies the same cache (and, for placement, the matrix) of every
    // ancestor is fresh, so a transform with all three stale has nothing fresh below it.
    static constexpr std::uint8_t kPlacementStale = 1;
    static constexpr std::uint8_t kMatrixStale = 2;
    static constexpr std::uint8_t kInverseStale = 4;
    static constexpr std::uint8_t kAllStale = 7;
    void MarkDirty() {
        if (_stale == kAllStale) return;
        _stale = kAllStale;
        ++_changes;
        if (_changeWatch != nullptr) ++*_changeWatch;
        for (Transform* child : _children) child->MarkDirty();
    }
    // World placement is exactly the identity (so its matrix and inverse are too).
    bool WorldIsIdentity() const {
        if ((_stale & kPlacementStale) != 0) RefreshPlacement();
        return _worldIdentity;
    }
    // Local placement for world position p and normalised rotation n under a placed parent.
    void SetUnderParent(const glm::vec3& p, const glm::quat& n);
    glm::vec3 CachedPosition() const;
    glm::quat CachedRotation() const;
    glm::vec3 CachedScale() const;
    void RefreshPlacement() const;
    void RefreshMatrix() const;
    void RefreshInverse() const;

    // What placing a toy reads and writes (parent, children, flags, local position and rotation)
    // comes first, together, so that it touches as few cache lines as it can.
    GameObject* _owner;
    Transform* _parent = nullptr;
    std::uint64_t* _changeWatch = nullptr;
    TransformList _children;
    mutable std::uint8_t _stale = kAllStale;
    mutable bool _worldIdentity = false;  // valid while the placement is fresh
    bool _kept = false;                   // the local values are a keeper's placement
    std::uint32_t _changes = 0;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};

    mutable glm::mat4 _world{1.0f};
    mutable glm::mat4 _worldInverse{1.0f};
    mutable glm::vec3 _worldPosition{0.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 _worldScale{1.0f};
};

} // namespace engine
