#pragma once
// Records the way a head has swum as a chain of nodes (newest first) and answers "where is the
// point at distance d behind the head along that way". A follower pass walks the way once:
// OnUpdateFollowersStart(), then GetPositionWithOffset() with non-decreasing distances, or
// PointsAlongWay() for evenly spaced followers in one call.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace engine {
class Transform;
}

namespace Talvik::PondRush {

class MovableUnitPath : public engine::Component {
public:
    struct PathNode {
        glm::vec3 position{0.0f};
        // Distance to the next older node; 0 when there was none.
        float distToNext = 0.0f;
    };

    // The nodes, newest first. They lie oldest first in one buffer with room past the newest, so a
    // node is added at the end and the oldest dropped at the start, each in O(1); the live nodes move
    // back to the buffer's start only when the room past them runs out, at most once every cap adds.
    class Nodes {
    public:
        std::size_t size() const { return _end - _begin; }
        bool empty() const { return _end == _begin; }
        const PathNode& operator[](std::size_t i) const { return _buffer[_end - 1 - i]; }
        const PathNode& front() const { return _buffer[_end - 1]; }
        const PathNode& back() const { return _buffer[_begin]; }
        // Node i (newest first) is newest()[-i].
        const PathNode* newest() const { return _buffer.data() + _end - 1; }

    private:
        friend class MovableUnitPath;
        std::vector<PathNode> _buffer;
        std::size_t _begin = 0;
        std::size_t _end = 0;
    };

    engine::Transform* targetTransform = nullptr;
    float nodesOffset = 0.25f;
    int maxNodesCount = 100;

    // Raises the cap (never lowers it) and makes room for it at once, so later ticks add nodes
    // without growing the buffer.
    void RaiseMaxNodesCount(int count);
    // Room for count nodes without raising the cap (a tail reserves for the length it may reach).
    void ReserveNodes(int count);
    // Clears the way and starts it at the head's position.
    void ResetPath();
    // Adds a node at position, wherever the head is.
    void InsertNode(const glm::vec3& position);
    using engine::Component::Clone;
    // Replaces the nodes with a copy of other's.
    void Clone(const MovableUnitPath& other);

    void OnUpdateFollowersStart();
    // Inline: a follower may ask on every physics tick.
    glm::vec3 GetPositionWithOffset(float offset) {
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

    // out[k] = the point at distance first + step + ... + step (k steps, summed in that order) behind
    // the head: exactly what OnUpdateFollowersStart() and GetPositionWithOffset() give for those
    // distances, in one walk over the way. Leaves the follower pass where it was.
    void PointsAlongWay(float first, float step, std::size_t count, glm::vec3* out) const;

    const Nodes& GetNodes() const { return _nodes; }

protected:
    void OnStart() override;
    void OnPhysics() override;

private:
    void AddNode(const glm::vec3& position);
    glm::vec3 HeadPosition() const;
    // A buffer of room for cap nodes and as many again past them.
    void EnsureRoom(std::size_t cap);

    float _nodesOffsetSqr = 0.0625f;
    Nodes _nodes;
    int _lastNodeIndex = -1;
    float _totalDistance = 0.0f;
    glm::vec3 _nodeA{0.0f};
    glm::vec3 _nodeB{0.0f};
};

} // namespace Talvik::PondRush
