#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/render/Unseen.h"
#include "engine/scene/Transform.h"

namespace engine {

TrailRenderer::~TrailRenderer() { RenderList<TrailRenderer>::Remove(this, _renderSlot); }

const std::vector<TrailRenderer*>& TrailRenderer::All(const World& world) { return RenderList<TrailRenderer>::For(world); }

double TrailRenderer::now() const { return Component::time().time; }

void TrailRenderer::OnCreate() { _unseen = IsUnseen(world()); }

void TrailRenderer::OnEnable() {
    RenderList<TrailRenderer>::Add(this, _renderSlot);
    // Room for a long ribbon from the start, so a fast unit's trail does not grow mid-match.
    constexpr std::size_t kPointsRoom = 256;
    if (_points.capacity() < kPointsRoom) _points.reserve(kPointsRoom);
}

void TrailRenderer::OnDisable() {
    RenderList<TrailRenderer>::Remove(this, _renderSlot);
    // A trail switched off and on elsewhere (pooled objects) must not bridge the jump.
    Clear();
}

std::vector<TrailPoint> TrailRenderer::Snapshot() const {
    const auto live = points();
    std::vector<TrailPoint> out(live.begin(), live.end());
    if (_hasHead && (out.empty() || out.back().position != _head.position)) out.push_back(_head);
    return out;
}

void TrailRenderer::OnLateFrame() {
    // Unseen, the points would feed no picture: leave the late tick for good.
    if (_unseen) {
        Component::OnLateFrame();
        return;
    }
    const double t = now();
    while (_first < _points.size() && t - _points[_first].time > static_cast<double>(time)) ++_first;
    if (_first == _points.size()) {
        _points.clear();
        _first = 0;
    } else if (_first > 0 && _first * 2 >= _points.size()) {
        _points.erase(_points.begin(), _points.begin() + static_cast<std::ptrdiff_t>(_first));
        _first = 0;
    }
    if (!emitting) {
        _hasHead = false;
        return;
    }
    const glm::vec3 p = transform().position();
    if (_first == _points.size() || glm::distance(_points.back().position, p) >= minVertexDistance)
        _points.push_back({p, t});
    // Between recorded points the ribbon still reaches the object.
    _head = {p, t};
    _hasHead = true;
}

} // namespace engine
