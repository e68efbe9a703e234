#include "game/units/SnakeHead.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/units/DMToy.h"
#include "game/units/MovableUnitPath.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Talvik::PondRush {

namespace {

// Directions shorter than this keep the previous toy's rotation instead of an undefined one.
constexpr float kMinDirectionSqr = 1e-10f;

engine::Transform* TransformOf(const engine::WeakRef<engine::GameObject>& ref) {
    engine::GameObject* object = ref.Get();
    return object != nullptr ? &object->transform() : nullptr;
}

} // namespace

// Room for a long tail from the start (a strong unit carries several hundred toys), so collecting
// does not reallocate it mid-match.
constexpr std::size_t kTailReserve = 512;

void SnakeHead::OnCreate() { _tail.reserve(kTailReserve); }

void SnakeHead::OnPhysics() { FollowTail(time().deltaTime); }

void SnakeHead::GrowTail(engine::Transform& toy) {
    engine::Transform* last = nullptr;
    for (auto it = _tail.rbegin(); it != _tail.rend() && last == nullptr; ++it) last = TransformOf(*it);
    _tail.emplace_back(&toy.gameObject());
    // Start at the tail's end rather than where the toy was picked up.
    if (last != nullptr) toy.SetPosition(last->position());
    FitPathToTail();
}

void SnakeHead::InsertTail(engine::Transform& toy, const glm::vec3& nodePosition) {
    _tail.insert(_tail.begin(), engine::WeakRef<engine::GameObject>(&toy.gameObject()));
    FitPathToTail();
    if (unitPath != nullptr) unitPath->InsertNode(nodePosition);
}

void SnakeHead::FitPathToTail() {
    if (unitPath == nullptr || spareNodes < 0 || unitPath->nodesOffset <= 0.0f) return;
    // Nodes lie at least nodesOffset apart, so this many always cover the whole tail.
    const float length = headOffset + static_cast<float>(_tail.size()) * tailOffset;
    const int needed = static_cast<int>(std::ceil(length / unitPath->nodesOffset)) + spareNodes;
    unitPath->RaiseMaxNodesCount(needed);
}

void SnakeHead::ReleaseTail() {
    for (const auto& ref : _tail) {
        engine::GameObject* toy = ref.Get();
        if (toy == nullptr) continue;
        if (auto* dmToy = toy->GetComponent<DMToy>()) dmToy->OnHeadIsDead();
    }
    _tail.clear();
}

engine::Transform* SnakeHead::GetTail() const {
    for (const auto& ref : _tail)
        if (engine::Transform* t = TransformOf(ref)) return t;
    return nullptr;
}

void SnakeHead::OnScaleChange(float newScale) {
    for (const auto& ref : _tail) {
        engine::Transform* toy = TransformOf(ref);
        if (toy == nullptr) continue;
        toy->SetLocalScale(newScale);
        const glm::vec3 local = toy->localPosition();
        toy->SetLocalPosition(glm::vec3(local.x, 0.05f, local.z));
    }
}

void SnakeHead::FollowTail(float deltaTime) {
    if (_tail.empty() || unitPath == nullptr) return;

    engine::Transform* first = nullptr;
    for (const auto& ref : _tail)
        if ((first = TransformOf(ref)) != nullptr) break;
    if (first == nullptr) {
        _tail.clear();
        return;
    }

    // One smooth-damp step from rest: N = target + (current - target) * (1 + x) * e.
    float keep = 0.0f;
    if (tailSmoothTime > 0.0f) {
        const float x = 2.0f * deltaTime / tailSmoothTime;
        const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        keep = (1.0f + x) * e;
    }

    unitPath->OnUpdateFollowersStart();
    float distance = headOffset;
    glm::vec3 ahead = transform().position();
    ahead.y = first->position().y;
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);

    // Toys destroyed behind our back are dropped on the way, in place.
    std::size_t kept = 0;
    const std::size_t count = _tail.size();
    for (std::size_t i = 0; i < count; ++i) {
        engine::Transform* toy = TransformOf(_tail[i]);
        if (toy == nullptr) continue;
        if (kept != i) _tail[kept] = std::move(_tail[i]);
        ++kept;

        const glm::vec3 current = toy->position();
        const glm::vec3 onWay = unitPath->GetPositionWithOffset(distance);
        const glm::vec3 target(onWay.x, current.y, onWay.z);
        const glm::vec3 next = target + (current - target) * keep;

        // Toys lie on the water, so facing the point ahead is a turn about the vertical axis: built
        // from the half angle directly (this runs for every tail toy on every physics tick).
        // Straight up or down has no heading: keep the previous one.
        const glm::vec3 look = ahead - next;
        const float flat = look.x * look.x + look.z * look.z;
        if (flat > kMinDirectionSqr) {
            const float inverseLength = 1.0f / std::sqrt(flat);
            const float cosine = look.z * inverseLength;
            const float halfCos = std::sqrt(std::max(0.0f, (1.0f + cosine) * 0.5f));
            float halfSin = std::sqrt(std::max(0.0f, (1.0f - cosine) * 0.5f));
            if (look.x < 0.0f) halfSin = -halfSin;
            rotation = glm::quat(halfCos, 0.0f, halfSin, 0.0f);
        }
        toy->SetPositionAndRotation(next, rotation);
        ahead = next;
        distance += tailOffset;
    }
    _tail.resize(kept);
}

} // namespace Talvik::PondRush
