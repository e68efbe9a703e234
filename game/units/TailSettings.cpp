/*
 * Reads tail settings from JSON over the defaults of a fresh TailSettings, reporting an
 * out-of-range value on the field it came from, and copies the result into a path and a head.
 * SnakeHead::OnCreate sizes the path's reserve from these fields, so values applied after it do
 * not change that reserve.
 */
#include "game/units/TailSettings.h"

#include "game/units/MovableUnitPath.h"
#include "game/units/SnakeHead.h"

namespace Talvik::PondRush {

namespace {

float Positive(const engine::JsonView& view, const char* key, float fallback) {
    const float value = view.Float(key, fallback);
    // The negated comparison also rejects NaN, which value <= 0 would let through.
    if (!(value > 0.0f)) view[key].Fail("must be greater than 0");
    return value;
}

} // namespace

TailSettings TailSettings::FromJson(const engine::JsonView& view) {
    TailSettings s;
    s.headOffset = Positive(view, "headOffset", s.headOffset);
    s.tailOffset = Positive(view, "tailOffset", s.tailOffset);
    s.nodesOffset = Positive(view, "nodesOffset", s.nodesOffset);
    s.tailSmoothTime = view.Float("tailSmoothTime", s.tailSmoothTime);
    if (s.tailSmoothTime < 0.0f) view["tailSmoothTime"].Fail("must not be negative");
    s.maxNodesCount = view.Int("maxNodesCount", s.maxNodesCount);
    if (s.maxNodesCount < 2) view["maxNodesCount"].Fail("must be at least 2");
    s.spareNodes = view.Int("spareNodes", s.spareNodes);
    if (s.spareNodes < 0) view["spareNodes"].Fail("must not be negative");
    return s;
}

TailSettings TailSettings::Load(const std::string& relativePath) {
    return FromJson(engine::ContentFile::Load(relativePath).root());
}

void TailSettings::ApplyTo(MovableUnitPath& path, SnakeHead& head) const {
    path.nodesOffset = nodesOffset;
    path.maxNodesCount = maxNodesCount;
    head.headOffset = headOffset;
    head.tailOffset = tailOffset;
    head.tailSmoothTime = tailSmoothTime;
    // A value of zero or more turns on the head's budget growth: with the defaults, 100 toys need
    // 75.75 / 0.25 + 16 = 319 nodes.
    head.spareNodes = spareNodes;
}

} // namespace Talvik::PondRush
