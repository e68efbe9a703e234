#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

TrailRenderer::~TrailRenderer() { RenderList<TrailRenderer>::Remove(this, _renderSlot); }

const std::vector<TrailRenderer*>& TrailRenderer::All(const World& world) { return RenderList<TrailRenderer>::For(world); }

double TrailRenderer::now() const { return Component::time().time; }

void TrailRenderer::OnEnable() { RenderList<TrailRenderer>::Add(this, _renderSlot); }

void TrailRenderer::OnDisable() {
    RenderList<TrailRenderer>::Remove(this, _renderSlot);
    // A trail switched off and on elsewhere (pooled objects) must not bridge the jump.
    Clear();
}

std::vector<TrailPoint> TrailRenderer::Snapshot() const {
    std::vector<TrailPoint> out(_points.begin(), _points.end());
    if (_hasHead && (out.empty() || out.back().position != _head.position)) out.push_back(_head);
    return out;
}

void TrailRenderer::OnLateFrame() {
    const double t = now();
    while (!_points.empty() && t - _points.front().time > static_cast<double>(time)) _points.pop_front();
    if (!emitting) {
        _hasHead = false;
        return;
    }
    const glm::vec3 p = transform().position();
    if (_points.empty() || glm::distance(_points.back().position, p) >= minVertexDistance) _points.push_back({p, t});
    // Between recorded points the ribbon still reaches the object.
    _head = {p, t};
    _hasHead = true;
}

} // namespace engine
