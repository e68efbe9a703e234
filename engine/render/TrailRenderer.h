#pragma once
// A ribbon left behind a moving object: points are recorded every frame the object has moved far enough
// and fade out after `time` seconds. Width is `width` x `widthMultiplier`, tapering to `endWidthFactor`.
// In a world nothing draws (engine/render/Unseen.h) a trail records nothing.
#include "engine/render/Registry.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

enum class TrailAlignment {
    Horizontal, // lies flat in the x-z plane (wakes on the water)
    View,       // faces the camera
};

struct TrailPoint {
    glm::vec3 position;
    double time;
};

class TrailRenderer : public Cloneable<TrailRenderer> {
public:
    TrailRenderer() = default;
    TrailRenderer(const TrailRenderer& other)
        : Cloneable(other), width(other.width), widthMultiplier(other.widthMultiplier),
          endWidthFactor(other.endWidthFactor), time(other.time), minVertexDistance(other.minVertexDistance),
          startColor(other.startColor), endColor(other.endColor), alignment(other.alignment), emitting(other.emitting),
          heightOffset(other.heightOffset) {}
    ~TrailRenderer() override;

    float width = 1.0f;
    float widthMultiplier = 1.0f;
    float endWidthFactor = 0.2f;
    float time = 0.6f; // seconds a point lives
    float minVertexDistance = 0.1f;
    glm::vec4 startColor{1.0f, 1.0f, 1.0f, 0.8f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    TrailAlignment alignment = TrailAlignment::Horizontal;
    bool emitting = true;
    float heightOffset = 0.02f; // lifts flat trails off the water

    // Recorded points, oldest first.
    std::span<const TrailPoint> points() const { return {_points.data() + _first, _points.size() - _first}; }
    // The recorded points followed by the object's current position (what gets drawn).
    std::vector<TrailPoint> Snapshot() const;
    void Clear() {
        _points.clear();
        _first = 0;
        _hasHead = false;
    }
    double now() const;

    static const std::vector<TrailRenderer*>& All(const World& world);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

private:
    friend class RenderList<TrailRenderer>;
    // A queue in one buffer: expired points are skipped by _first and dropped in bulk, so a steady
    // trail records points without allocating.
    std::vector<TrailPoint> _points;
    std::size_t _first = 0;
    TrailPoint _head{};
    bool _hasHead = false;
    bool _unseen = false;
    std::size_t _renderSlot = RenderList<TrailRenderer>::npos;
};

} // namespace engine
