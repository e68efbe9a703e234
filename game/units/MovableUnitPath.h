#pragma once
// Records the way a head has swum as a chain of nodes (newest first) and answers "where is the
// point at distance d behind the head along that way". A follower pass walks the way once:
// OnUpdateFollowersStart(), then GetPositionWithOffset() with non-decreasing distances.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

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

    engine::Transform* targetTransform = nullptr;
    float nodesOffset = 0.25f;
    int maxNodesCount = 100;

    // Raises the cap (never lowers it) and makes room for it at once, so later ticks add nodes
    // without growing the buffer.
    void RaiseMaxNodesCount(int count);
    // Clears the way and starts it at the head's position.
    void ResetPath();
    // Adds a node at position, wherever the head is.
    void InsertNode(const glm::vec3& position);
    using engine::Component::Clone;
    // Replaces the nodes with a copy of other's.
    void Clone(const MovableUnitPath& other);

    void OnUpdateFollowersStart();
    // Inline: the tail asks once per toy on every physics tick.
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

    const std::vector<PathNode>& GetNodes() const { return _nodes; }

protected:
    void OnStart() override;
    void OnPhysics() override;

private:
    void AddNode(const glm::vec3& position);
    glm::vec3 HeadPosition() const;

    float _nodesOffsetSqr = 0.0625f;
    std::vector<PathNode> _nodes;
    int _lastNodeIndex = -1;
    float _totalDistance = 0.0f;
    glm::vec3 _nodeA{0.0f};
    glm::vec3 _nodeB{0.0f};
};

} // namespace Talvik::PondRush
