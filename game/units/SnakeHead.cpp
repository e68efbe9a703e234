#include "game/units/SnakeHead.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/units/DMToy.h"
#include "game/units/MovableUnitPath.h"
#include "game/units/SiblingPlacement.h"
#include "game/units/TailFacing.h"
#include "game/units/TailSmoothing.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Talvik::PondRush {

namespace {

engine::Transform* TransformOf(const engine::WeakRef<engine::GameObject>& ref) {
    engine::GameObject* object = ref.Get();
    return object != nullptr ? &object->transform() : nullptr;
}

} // namespace

// Room for a long tail from the start (a strong unit carries several hundred toys), so collecting
// does not reallocate it mid-match.
constexpr std::size_t kTailReserve = 512;

void SnakeHead::OnCreate() {
    _tail.reserve(kTailReserve);
    ReserveScratch(kTailReserve);
    if (unitPath != nullptr && spareNodes >= 0 && unitPath->nodesOffset > 0.0f)
        unitPath->ReserveNodes(NodesFor(kTailReserve));
}

void SnakeHead::OnPhysics() { FollowTail(time().deltaTime); }

void SnakeHead::GrowTail(engine::Transform& toy) {
    engine::Transform* last = nullptr;
    for (auto it = _tail.rbegin(); it != _tail.rend() && last == nullptr; ++it) last = TransformOf(*it);
    _tail.emplace_back(&toy.gameObject());
    TailChanged();
    ReserveScratch(_tail.size());
    // Start at the tail's end rather than where the toy was picked up.
    if (last != nullptr) toy.SetPosition(last->position());
    FitPathToTail();
}

void SnakeHead::InsertTail(engine::Transform& toy, const glm::vec3& nodePosition) {
    _tail.insert(_tail.begin(), engine::WeakRef<engine::GameObject>(&toy.gameObject()));
    TailChanged();
    ReserveScratch(_tail.size());
    FitPathToTail();
    if (unitPath != nullptr) unitPath->InsertNode(nodePosition);
}

void SnakeHead::FitPathToTail() {
    if (unitPath == nullptr || spareNodes < 0 || unitPath->nodesOffset <= 0.0f) return;
    // Nodes lie at least nodesOffset apart, so this many always cover the whole tail.
    unitPath->RaiseMaxNodesCount(NodesFor(_tail.size()));
}

int SnakeHead::NodesFor(std::size_t toys) const {
    const float length = headOffset + static_cast<float>(toys) * tailOffset;
    return static_cast<int>(std::ceil(length / unitPath->nodesOffset)) + spareNodes;
}

void SnakeHead::ReleaseTail() {
    for (const auto& ref : _tail) {
        engine::GameObject* toy = ref.Get();
        if (toy == nullptr) continue;
        // No longer kept by this head: what the freed toy is given next ends nothing anyone relies on.
        toy->transform().GiveUpKeptPlacement();
        if (auto* dmToy = toy->GetComponent<DMToy>()) dmToy->OnHeadIsDead();
    }
    _tail.clear();
    TailChanged();
    _placed.count = 0;
    _placed.kept = false;
}

engine::Transform* SnakeHead::GetTail() const {
    for (const auto& ref : _tail)
        if (engine::Transform* t = TransformOf(ref)) return t;
    return nullptr;
}

void SnakeHead::OnScaleChange(float newScale) {
    // Toys placed and kept by this head stay kept, the kept positions following the new height (they
    // are the tail's toys in its order while the tail is unchanged since the placing step).
    glm::vec3* kept = !_placed.tailChanged ? _scratch.positions.data() : nullptr;
    for (std::size_t k = 0; k < _tail.size(); ++k) {
        engine::Transform* toy = TransformOf(_tail[k]);
        if (toy == nullptr) continue;
        const glm::vec3 local = toy->localPosition();
        const glm::vec3 lowered(local.x, 0.05f, local.z);
        if (!toy->placementKept()) {
            toy->SetLocalScale(newScale);
            toy->SetLocalPosition(lowered);
            continue;
        }
        toy->SetLocalScaleKept(glm::vec3(newScale));
        toy->SetLocalPositionAndUnitRotationKept(lowered, toy->localRotation());
        if (kept != nullptr && k < _placed.count) kept[k].y = lowered.y;
    }
}

void SnakeHead::ReserveScratch(std::size_t count) {
    const std::size_t wanted = RoundUpToBlock(count);
    if (_scratch.lookX.size() >= wanted) return;
    // Doubling, so that a tail growing toy by toy does not reallocate on every toy.
    const std::size_t size = std::max(wanted, 2 * _scratch.lookX.size());
    _scratch.way.resize(size);
    _scratch.toys.resize(size);
    _scratch.positions.resize(size);
    _scratch.points.resize(size);
    _scratch.lookX.resize(size);
    _scratch.lookZ.resize(size);
    _scratch.rotations.resize(size);
}

bool SnakeHead::KeptPlacementsHold() const {
    // The count unchanged: no placed toy was written by anyone else, reparented or destroyed since
    // (so the parent, too, is still there); world is local while the parent places as local.
    return _placed.kept && world().keptPlacementEnds() == _placed.ends &&
           (_placed.parent == nullptr || _placed.parent->PlacesChildrenAsLocal());
}

void SnakeHead::FollowTail(float deltaTime) {
    if (_tail.empty() || unitPath == nullptr) return;

    // One smooth-damp step from rest: N = target + (current - target) * (1 + x) * e.
    float keep = 0.0f;
    if (tailSmoothTime > 0.0f) {
        const float x = 2.0f * deltaTime / tailSmoothTime;
        const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        keep = (1.0f + x) * e;
    }

    // Every toy's place on the way, in one walk from the head (room for all of them: some may be gone).
    const std::size_t count = _tail.size();
    ReserveScratch(count);
    const glm::vec3* way = _scratch.way.data();
    unitPath->PointsAlongWay(headOffset, tailOffset, count, _scratch.way.data());

    // Then each toy's new position; placing a toy moves nothing another toy's placement reads (toys
    // sit side by side under their container).
    engine::Transform** toys = _scratch.toys.data();
    glm::vec3* positions = _scratch.positions.data();
    float* lookX = _scratch.lookX.data();
    float* lookZ = _scratch.lookZ.data();
    // The same toys as the last step placed, every one still where it was put: they are alive, and
    // their positions are the kept ones. Otherwise each toy's position is read, and toys destroyed
    // behind our back are dropped on the way, in place, the ones behind them moving up.
    const bool held = !_placed.tailChanged && _placed.count == count && KeptPlacementsHold();
    std::size_t kept = count;
    if (!held) {
        engine::WeakRef<engine::GameObject>* refs = _tail.data();
        kept = 0;
        SiblingPlacement reading;
        for (std::size_t i = 0; i < count; ++i) {
            engine::Transform* toy = TransformOf(refs[i]);
            if (toy == nullptr) continue;
            if (kept != i) refs[kept] = std::move(refs[i]);
            toys[kept] = toy;
            positions[kept] = reading.Position(*toy);
            ++kept;
        }
        _tail.resize(kept);
    }
    SmoothTowardsWay(way, keep, transform().position(), kept, positions, lookX, lookZ, _scratch.points.data());
    _placed.tailChanged = false;
    if (kept == 0) {
        _placed.count = 0;
        _placed.kept = false;
        return;
    }
    for (std::size_t k = kept; k < RoundUpToBlock(kept); ++k) lookX[k] = lookZ[k] = 0.0f;

    // Then each toy faces the point ahead of it; one without a heading keeps the previous toy's turn.
    glm::quat* rotations = _scratch.rotations.data();
    TailFacings(lookX, lookZ, kept, rotations);
    if (held) {
        // Under the same parent, still placing as local.
        for (std::size_t k = 0; k < kept; ++k) toys[k]->SetLocalPositionAndUnitRotationKept(positions[k], rotations[k]);
    } else {
        SiblingPlacement writing;
        const engine::Transform* parent = toys[0]->parent();
        bool allKept = true;
        for (std::size_t k = 0; k < kept; ++k) {
            allKept &= writing.PlaceKept(*toys[k], positions[k], rotations[k]);
            allKept &= toys[k]->parent() == parent;
        }
        _placed.count = kept;
        _placed.kept = allKept;
        _placed.parent = parent;
    }
    _placed.ends = world().keptPlacementEnds();
}

} // namespace Talvik::PondRush
