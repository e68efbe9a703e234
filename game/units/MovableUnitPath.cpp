#include "game/units/MovableUnitPath.h"

#include "engine/scene/Transform.h"

#include <algorithm>

namespace Talvik::PondRush {

namespace {
// Nodes a path has room for from the start: enough for a tail of several hundred toys, so a tail
// that grows during a match does not reallocate the path (16 bytes a node, twice over).
constexpr std::size_t kNodesRoom = 1024;

std::size_t CapOf(int maxNodesCount) { return static_cast<std::size_t>(std::max(1, maxNodesCount)); }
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

void MovableUnitPath::EnsureRoom(std::size_t cap) {
    cap = std::max(cap, kNodesRoom);
    std::vector<PathNode>& buffer = _nodes._buffer;
    if (buffer.size() >= 2 * cap) return;
    // Doubling keeps a tail that grows toy by toy from reallocating on every toy.
    std::vector<PathNode> grown(std::max(2 * cap, 2 * buffer.size()));
    std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(_nodes._begin),
              buffer.begin() + static_cast<std::ptrdiff_t>(_nodes._end), grown.begin());
    _nodes._end -= _nodes._begin;
    _nodes._begin = 0;
    buffer.swap(grown);
}

void MovableUnitPath::ResetPath() {
    _nodes._begin = _nodes._end = 0;
    EnsureRoom(CapOf(maxNodesCount) + 1);
    AddNode(HeadPosition());
}

void MovableUnitPath::RaiseMaxNodesCount(int count) {
    maxNodesCount = std::max(maxNodesCount, count);
    EnsureRoom(CapOf(maxNodesCount) + 1);
}

void MovableUnitPath::ReserveNodes(int count) { EnsureRoom(CapOf(count) + 1); }

void MovableUnitPath::InsertNode(const glm::vec3& position) { AddNode(position); }

void MovableUnitPath::Clone(const MovableUnitPath& other) {
    if (&other == this) return;
    // Into this path's own buffer: the other's live nodes, not its room.
    const Nodes& from = other._nodes;
    _nodes._begin = _nodes._end = 0;
    EnsureRoom(from.size());
    std::copy(from._buffer.begin() + static_cast<std::ptrdiff_t>(from._begin),
              from._buffer.begin() + static_cast<std::ptrdiff_t>(from._end), _nodes._buffer.begin());
    _nodes._end = from.size();
}

void MovableUnitPath::AddNode(const glm::vec3& position) {
    const float dist = _nodes.empty() ? 0.0f : glm::length(position - _nodes.front().position);
    std::vector<PathNode>& buffer = _nodes._buffer;
    if (_nodes._end == buffer.size()) {
        // No room past the newest node: move the live nodes to the start, or grow when they fill
        // more than half the buffer (a cap set above the room), so that moving stays rare.
        if (2 * _nodes.size() >= buffer.size()) EnsureRoom(_nodes.size() + 1);
        if (_nodes._end == buffer.size()) {
            std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(_nodes._begin), buffer.end(), buffer.begin());
            _nodes._end -= _nodes._begin;
            _nodes._begin = 0;
        }
    }
    buffer[_nodes._end++] = PathNode{position, dist};
    // At least one node always stays, whatever the cap says.
    const std::size_t cap = CapOf(maxNodesCount);
    if (_nodes.size() > cap) _nodes._begin = _nodes._end - cap;
}

void MovableUnitPath::OnUpdateFollowersStart() {
    _lastNodeIndex = -1;
    _totalDistance = _nodes.empty() ? 0.0f : glm::length(HeadPosition() - _nodes.front().position);
}

void MovableUnitPath::PointsAlongWay(float first, float step, std::size_t count, glm::vec3* out) const {
    const glm::vec3 head = HeadPosition();
    if (_nodes.empty()) {
        std::fill(out, out + count, head);
        return;
    }
    // The walk of GetPositionWithOffset, one piece of way at a time: from the newer point a to the
    // older b, total being the distance along the way from the head to b.
    auto between = [](const glm::vec3& a, const glm::vec3& b, float length, float total, float offset) {
        if (length <= 0.0f) return b;
        const float t = (total - offset) / length;
        return b * (1.0f - t) + a * t;
    };
    const PathNode* newest = _nodes.newest();
    const PathNode* oldest = &_nodes.back();
    float total = glm::length(head - newest->position);
    float offset = first;
    std::size_t k = 0;
    // Followers between the head and the newest node.
    const float headLength = glm::length(head - newest->position);
    for (; k < count && total > offset; ++k, offset += step)
        out[k] = between(head, newest->position, headLength, total, offset);
    // Then from node to node; node (the newer end of the piece) steps towards the oldest.
    const PathNode* node = newest + 1;
    for (; k < count; ++k, offset += step) {
        while (total <= offset) {
            --node;
            // The way is shorter than the rest of the distances: they gather at the oldest node.
            if (node == oldest) {
                std::fill(out + k, out + count, oldest->position);
                return;
            }
            total += node->distToNext;
        }
        out[k] = between(node->position, (node - 1)->position, node->distToNext, total, offset);
    }
}
} // namespace Talvik::PondRush
