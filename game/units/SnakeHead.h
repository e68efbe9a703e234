#pragma once
// Owns a unit's tail toys and, every physics tick, places toy k at headOffset + k x tailOffset
// behind the head along the recorded way, smoothed, each toy facing the point ahead of it.
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Talvik::PondRush {

class MovableUnitPath;

class SnakeHead : public engine::Component {
public:
    float headOffset = 0.75f;
    float tailOffset = 0.75f;
    MovableUnitPath* unitPath = nullptr;
    float tailSmoothTime = 0.3f;
    // The unit's body (its tweens stop when this component is disabled).
    engine::Transform* body = nullptr;
    // Nodes the recorded way keeps beyond the tail's length; the way's budget grows with the tail so
    // that no toy ever runs out of way and heaps up on the oldest node. Negative: the budget stays.
    int spareNodes = -1;

    // Appends a toy collected from the water; from the second toy on it starts at the tail's end.
    void GrowTail(engine::Transform& toy);
    // Puts a toy at the tail's front and adds nodePosition to the recorded way.
    void InsertTail(engine::Transform& toy, const glm::vec3& nodePosition);
    // Frees every tail toy that still exists and empties the tail.
    void ReleaseTail();
    // The toy nearest the head, or nullptr.
    engine::Transform* GetTail() const;
    void SetTailSmoothTime(float value) { tailSmoothTime = value; }
    // Every tail toy takes scale s at local height 0.05.
    void OnScaleChange(float newScale);

    // Index 0 is the toy nearest the head; destroyed toys read as null.
    const std::vector<engine::WeakRef<engine::GameObject>>& tail() const { return _tail; }
    std::size_t GetTailCount() const { return _tail.size(); }

    // One following step over the whole tail (the physics tick runs it).
    void FollowTail(float deltaTime);

    // The last following step's placements, kept (Transform::SetLocalPositionAndUnitRotationKept):
    // while KeptPlacementsHold(), keptToys()[k] lies exactly at keptPositions()[k] for every k below
    // keptCount(), and those toys are alive. A reader gets this without reading one toy's transform.
    bool KeptPlacementsHold() const;
    std::size_t keptCount() const { return _placed.count; }
    const engine::Transform* const* keptToys() const { return _scratch.toys.data(); }
    const glm::vec3* keptPositions() const { return _scratch.positions.data(); }
    // keptPositions() in the water plane: (x, z) of each.
    const glm::vec2* keptPoints() const { return _scratch.points.data(); }

protected:
    // No release on the first tick: the tail starts empty by construction, and a unit registered at
    // spawn may already have collected toys before its own first tick; freeing them then would leave
    // them both free and in the registry's tail.
    void OnPhysics() override;
    // Room for a long tail (and for the way behind it) is taken when the unit is made, so collecting
    // does not allocate.
    void OnCreate() override;

private:
    void FitPathToTail();
    // Nodes the way keeps for a tail of this many toys.
    int NodesFor(std::size_t toys) const;
    // Room in the placement scratch for count toys, taken as the tail grows (not while following).
    void ReserveScratch(std::size_t count);

    // Marks a change of _tail made outside a following step.
    void TailChanged() { _placed.tailChanged = true; }

    std::vector<engine::WeakRef<engine::GameObject>> _tail;
    // One following step's placements: the way's points, then positions, then every toy's turn at
    // once. The toys and positions are kept until the next step.
    struct Scratch {
        std::vector<glm::vec3> way;
        std::vector<engine::Transform*> toys;
        std::vector<glm::vec3> positions;
        std::vector<glm::vec2> points;
        std::vector<float> lookX;
        std::vector<float> lookZ;
        std::vector<glm::quat> rotations;
    } _scratch;
    // What the last step placed: count toys, every one kept under one parent (kept false otherwise),
    // with the world's count of ended kept placements right after it. tailChanged: _tail has changed
    // since (so its toys are no longer the placed ones).
    struct Placed {
        std::size_t count = 0;
        bool kept = false;
        bool tailChanged = true;
        const engine::Transform* parent = nullptr;
        std::uint64_t ends = 0;
    } _placed;
};

} // namespace Talvik::PondRush
