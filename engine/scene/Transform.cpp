/*
 * Stores an object's local position, rotation and scale and works out world values on demand.
 * Setters write local values and mark the transform dirty; each Refresh method returns early
 * unless its own _stale bit is set, brings the parent up to date first and then clears the bit.
 * Reparenting also moves the transform between sibling lists and the world's root list, then tells
 * the owner, whose active state may differ under the new parent.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float SafeInverse(float v) { return v == 0.0f ? 0.0f : 1.0f / v; }
} // namespace

void Transform::RefreshPlacement() const {
    if ((_stale & kPlacementStale) == 0) return;
    if (_parent == nullptr) {
        _worldPosition = _localPosition;
        _worldRotation = _localRotation;
        _worldScale = _localScale;
    } else {
        _parent->RefreshPlacement();
        // Rotation and scale build on the parent's placement, but the position needs its matrix.
        // An unrotated parent at (10, 0, 0) with scale 2 puts local (1, 0, 0) at (12, 0, 0).
        _parent->RefreshMatrix();
        _worldPosition = glm::vec3(_parent->_world * glm::vec4(_localPosition, 1.0f));
        _worldRotation = _parent->_worldRotation * _localRotation;
        // Multiplied axis by axis, so for a rotated child of an unevenly scaled parent this only
        // approximates the scaling held in _world.
        _worldScale = _parent->_worldScale * _localScale;
    }
    // Holds only if every level up to the root is exactly identity; SetPosition can then store a
    // world point as it is.
    _worldIdentity = (_parent == nullptr || _parent->_worldIdentity) && _localPosition == glm::vec3(0.0f) &&
                     _localRotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) && _localScale == glm::vec3(1.0f);
    _stale &= static_cast<std::uint8_t>(~kPlacementStale);
}

void Transform::RefreshMatrix() const {
    if ((_stale & kMatrixStale) == 0) return;
    // Translation x rotation x scale, composed directly.
    glm::mat4 local = glm::mat4_cast(_localRotation);
    // Scaling the three rotation columns gives the same result as multiplying by a scale matrix on
    // the right, without a full matrix product.
    local[0] *= _localScale.x;
    local[1] *= _localScale.y;
    local[2] *= _localScale.z;
    local[3] = glm::vec4(_localPosition, 1.0f);
    if (_parent == nullptr) {
        _world = local;
    } else {
        _parent->RefreshMatrix();
        _world = _parent->_world * local;
    }
    _stale &= static_cast<std::uint8_t>(~kMatrixStale);
}

void Transform::RefreshInverse() const {
    if ((_stale & kInverseStale) == 0) return;
    // A zero scale axis maps back to 0 rather than to infinity.
    const glm::vec3 inverseScale(SafeInverse(_localScale.x), SafeInverse(_localScale.y), SafeInverse(_localScale.z));
    // The factors are undone in reverse order: move back, unrotate, unscale. With position 10 and
    // scale 2 on one axis, 12 becomes 2 and then 1.
    const glm::mat4 localInverse = glm::scale(glm::mat4(1.0f), inverseScale) * glm::mat4_cast(glm::inverse(_localRotation)) *
                                   glm::translate(glm::mat4(1.0f), -_localPosition);
    if (_parent == nullptr) {
        _worldInverse = localInverse;
    } else {
        _parent->RefreshInverse();
        _worldInverse = localInverse * _parent->_worldInverse;
    }
    _stale &= static_cast<std::uint8_t>(~kInverseStale);
}

glm::vec3 Transform::CachedPosition() const {
    RefreshPlacement();
    return _worldPosition;
}

glm::quat Transform::CachedRotation() const {
    RefreshPlacement();
    return _worldRotation;
}

glm::vec3 Transform::CachedScale() const {
    RefreshPlacement();
    return _worldScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    RefreshMatrix();
    return glm::vec3(_world * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    RefreshInverse();
    return glm::vec3(_worldInverse * glm::vec4(world, 1.0f));
}

glm::mat4 Transform::worldToLocalMatrix() const {
    RefreshInverse();
    return _worldInverse;
}

void Transform::CountKeptPlacementEnd() {
    _kept = false;
    ++_owner->world()._keptPlacementEnds;
}

void Transform::SetPosition(const glm::vec3& p) {
    EndKeptPlacement();
    _localPosition = _parent == nullptr || _parent->WorldIsIdentity() ? p : _parent->InverseTransformPoint(p);
    MarkDirty();
}

void Transform::SetRotation(const glm::quat& q) {
    EndKeptPlacement();
    // World rotation is parent times local, so the parent's inverse goes on the left: under a
    // parent turned 30 degrees about y, a wanted 90 is stored as 60.
    glm::quat n = glm::normalize(q);
    _localRotation = _parent == nullptr ? n : glm::normalize(glm::inverse(_parent->rotation()) * n);
    MarkDirty();
}

// Needs a parent and an already normalised n. Both values are written before a single MarkDirty.
void Transform::SetUnderParent(const glm::vec3& p, const glm::quat& n) {
    _localPosition = _parent->InverseTransformPoint(p);
    _localRotation = glm::normalize(glm::inverse(_parent->rotation()) * n);
    MarkDirty();
}

namespace {
// Rotation whose forward is direction (non-zero) and whose up is as close to up as it can be.
glm::quat LookRotation(const glm::vec3& direction, glm::vec3 up) {
    glm::vec3 d = glm::normalize(direction);
    // The negated comparison is also true for NaN, so an unusable up falls back to the y axis as a
    // zero one does.
    if (!(glm::dot(up, up) > 1e-12f)) up = glm::vec3(0, 1, 0);
    up = glm::normalize(up);
    // Within about 0.8 degrees of the up axis, the cross product behind the look rotation would be
    // close to zero.
    if (std::abs(glm::dot(d, up)) > 0.9999f) {
        // Looking along the up axis: any perpendicular up will do, pick one not parallel to d.
        up = std::abs(d.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    }
    return glm::quatLookAtLH(d, up);
}
} // namespace

void Transform::SetForward(const glm::vec3& direction) {
    // Directions shorter than about 1e-6, and NaN ones, leave the rotation unchanged, since they
    // cannot be normalised.
    if (!(glm::dot(direction, direction) >= 1e-12f)) return;
    SetRotation(LookRotation(direction, glm::vec3(0, 1, 0)));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 d = target - position();
    if (!(glm::dot(d, d) >= 1e-12f)) return;
    SetRotation(LookRotation(d, worldUp));
}

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Applied to a vector: z first, then x, then y.
    return glm::normalize(qy * qx * qz);
}

namespace {

// Euler angles from a rotation matrix; yaw needs only the pitch's sine (which branch), not its asin.
struct EulerParts {
    glm::mat3 m;
    float sx;
    float at(int r, int c) const { return m[c][r]; }  // glm is column-major: (row r, column c) is m[c][r]
    // Near a pitch of 90 degrees up or down, yaw and roll turn about the same axis and cannot be
    // told apart. Yaw then takes both and ToEuler reports roll 0: pitch 90, yaw 30, roll 10 comes
    // back as 90, 20, 0.
    bool gimbal() const { return !(std::abs(sx) < 0.99999f); }
    float yaw() const { return gimbal() ? std::atan2(-at(2, 0), at(0, 0)) : std::atan2(at(0, 2), at(2, 2)); }
};

EulerParts EulerOf(const glm::quat& q) {
    EulerParts e{glm::mat3_cast(glm::normalize(q)), 0.0f};
    // This element is minus the sine of the pitch. Rounding can push it just past 1, where asin
    // would give NaN, hence the clamp.
    e.sx = std::clamp(-e.at(1, 2), -1.0f, 1.0f);
    return e;
}

float WrapDegrees(float deg) {
    float w = std::fmod(deg, 360.0f);
    if (w < 0.0f) w += 360.0f;
    // Maps to [0, 360): -30 gives 330 and 725 gives 5. This last test is for tiny negatives such
    // as -1e-6, where adding 360 rounds to exactly 360.
    if (w >= 360.0f) w -= 360.0f;
    return w;
}

} // namespace

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    const EulerParts e = EulerOf(q);
    const float x = std::asin(e.sx);
    const float y = e.yaw();
    const float z = e.gimbal() ? 0.0f : std::atan2(e.at(1, 0), e.at(1, 1));
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

float Transform::ToEulerYaw(const glm::quat& q) { return WrapDegrees(glm::degrees(EulerOf(q).yaw())); }

glm::mat4 Transform::localToWorldMatrix() const {
    RefreshMatrix();
    return _world;
}

// Leaves the transform in neither a sibling list nor the root list, so the caller must put it into
// one.
void Transform::DetachFromParent() {
    EndKeptPlacement();
    if (_parent != nullptr) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        _parent = nullptr;
        MarkDirty();
    } else {
        _owner->world().RemoveRoot(*this);
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    // Parenting to itself or to a descendant would close a loop, and walks up the parents would
    // never end.
    if (newParent != nullptr && (newParent == this || newParent->IsChildOf(*this))) return;
    // Objects on their way out take no part in hierarchy changes.
    if (_owner->_destroyed || _owner->_dying) return;
    if (newParent != nullptr && (newParent->_owner->_destroyed || newParent->_owner->_dying)) return;
    // World values are read before the links change; afterwards they would be worked out from the
    // new parent.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    DetachFromParent();
    _parent = newParent;
    MarkDirty();
    if (newParent != nullptr) {
        newParent->_children.push_back(this);
    } else {
        _owner->world().AddRoot(*this);
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        glm::vec3 ps = newParent != nullptr ? newParent->lossyScale() : glm::vec3(1.0f);
        auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        // World scale 6 under a parent of scale 2 becomes local 3. A zero parent axis gives 0
        // instead of a division by zero.
        _localScale = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
        MarkDirty();
    }
    // Comes last because it can run enable or disable hooks, which should find the links and
    // placement final.
    _owner->OnParentChanged();
}

int Transform::GetSiblingIndex() const {
    const auto& list = _parent != nullptr ? _parent->_children : _owner->world().Roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = _parent != nullptr ? _parent->_children : _owner->world().RootsMutable();
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the erase, so the index is the final place in the list: index 2 for A in [A,
    // B, C] gives [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    const auto& list = _parent != nullptr ? _parent->_children : _owner->world().Roots();
    // The size is one past the last place; SetSiblingIndex clamps it, so with three siblings 3
    // becomes 2.
    SetSiblingIndex(static_cast<int>(list.size()));
}

bool Transform::IsChildOf(const Transform& other) const {
    // The walk starts at this transform, so it counts as a child of itself; SetParent's loop check
    // also covers deeper descendants this way.
    for (const Transform* t = this; t != nullptr; t = t->_parent)
        if (t == &other) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent != nullptr) t = t->_parent;
    return *t;
}

} // namespace engine
