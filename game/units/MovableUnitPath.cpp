#include "game/units/MovableUnitPath.h"

#include "engine/scene/Transform.h"

#include <algorithm>

namespace Talvik::PondRush {

namespace {
// Nodes a path has room for from the start: enough for a tail of several hundred toys, so a tail
// that grows during a match does not reallocate the path (16 bytes a node).
constexpr std::size_t kNodesRoom = 1024;
} // namespace

void MovableUnitPath::OnStart() {
    _nodesOffsetSqr = nodesOffset * nodesOffset;
    ResetPath();
}

void MovableUnitPath::OnPhysics() {
    const glm::vec3 head = HeadPosition();
    if (_nodes.empty()) {
        AddNode(head);
        return;
    }
    const glm::vec3 delta = head - _nodes.front().position;
    if (glm::dot(delta, delta) > _nodesOffsetSqr) AddNode(head);
}

glm::vec3 MovableUnitPath::HeadPosition() const {
    return targetTransform != nullptr ? targetTransform->position() : transform().position();
}

void MovableUnitPath::ResetPath() {
    _nodes.clear();
    _nodes.reserve(std::max(static_cast<std::size_t>(std::max(1, maxNodesCount)) + 1, kNodesRoom));
    AddNode(HeadPosition());
}

void MovableUnitPath::RaiseMaxNodesCount(int count) {
    maxNodesCount = std::max(maxNodesCount, count);
    const std::size_t wanted = static_cast<std::size_t>(std::max(1, maxNodesCount)) + 1;
    // Doubling keeps a tail that grows toy by toy from reallocating on every toy.
    if (_nodes.capacity() < wanted) _nodes.reserve(std::max(wanted, 2 * _nodes.capacity()));
}

void MovableUnitPath::InsertNode(const glm::vec3& position) { AddNode(position); }

void MovableUnitPath::Clone(const MovableUnitPath& other) { _nodes = other._nodes; }

void MovableUnitPath::AddNode(const glm::vec3& position) {
    const float dist = _nodes.empty() ? 0.0f : glm::length(position - _nodes.front().position);
    _nodes.insert(_nodes.begin(), PathNode{position, dist});
    // At least one node always stays, whatever the cap says.
    const std::size_t cap = static_cast<std::size_t>(std::max(1, maxNodesCount));
    while (_nodes.size() > cap) _nodes.pop_back();
}

void MovableUnitPath::OnUpdateFollowersStart() {
    _lastNodeIndex = -1;
    _totalDistance = _nodes.empty() ? 0.0f : glm::length(HeadPosition() - _nodes.front().position);
}

} // namespace Talvik::PondRush
