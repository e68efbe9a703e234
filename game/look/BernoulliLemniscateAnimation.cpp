/*
 * Advances a curve parameter with frame time and places the transform on the scaled curve. At
 * factor 1 a full loop takes 2 pi, about 6.28 s.
 */
#include "game/look/BernoulliLemniscateAnimation.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace Talvik::Animations {
namespace {
constexpr float kPi = 3.14159265358979f;
}

glm::vec2 BernoulliLemniscateAnimation::PointAt(float t) {
    // At t = 0, c is 1 and the point is (1, 0); at pi/2, c is 0.5 and the point is the centre.
    const float c = 2.0f / (3.0f - std::cos(2.0f * t));
    return {c * std::cos(t), c * std::sin(2.0f * t)};
}

float BernoulliLemniscateAnimation::SpeedFactorAt(float t, float innerFactor) {
    const bool crossing = (t >= kPi * 0.25f && t <= kPi * 0.75f) || (t >= kPi * 1.25f && t <= kPi * 1.75f);
    return crossing ? innerFactor : 1.0f;
}

void BernoulliLemniscateAnimation::OnFrame() {
    if (!_animate) return;
    _time += SpeedFactorAt(_time, innerRadiusSpeedFactor) * time().deltaTime;
    // SpeedFactorAt knows the quarters of one loop only, so the parameter is wrapped: 7 becomes
    // about 0.72.
    if (_time > 2.0f * kPi) _time -= 2.0f * kPi * std::floor(_time / (2.0f * kPi));
    const glm::vec2 p = PointAt(_time);
    engine::Transform& t = transform();
    t.SetLocalPosition({xScale * p.x, yScale * p.y, t.localPosition().z});
}

} // namespace Talvik::Animations
