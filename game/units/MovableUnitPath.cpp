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

glm::vec3 MovableUnitPath::GetPositionWithOffset(float offset) {
    const int count = static_cast<int>(_nodes.size());
    if (count == 0) return HeadPosition();

    while (_totalDistance <= offset && _lastNodeIndex < count) {
        ++_lastNodeIndex;
        if (_lastNodeIndex >= count) break;
        _totalDistance += _nodes[static_cast<std::size_t>(_lastNodeIndex)].distToNext;
    }
    // The way is shorter than the distance asked for: everything beyond gathers at the oldest node.
    if (_lastNodeIndex >= count - 1) return _nodes.back().position;

    const float remaining = _totalDistance - offset;
    float length = 0.0f;
    if (_lastNodeIndex < 0) {
        _nodeA = HeadPosition();
        _nodeB = _nodes.front().position;
        length = glm::length(_nodeA - _nodeB);
    } else {
        const auto i = static_cast<std::size_t>(_lastNodeIndex);
        _nodeA = _nodes[i].position;
        _nodeB = _nodes[i + 1].position;
        length = _nodes[i].distToNext;
    }
    if (length <= 0.0f) return _nodeB;
    const float t = remaining / length;
    return _nodeB * (1.0f - t) + _nodeA * t;
}

} // namespace Talvik::PondRush
