#pragma once
// A figure-eight swim around the parent in the local x-y plane, optionally slower through the crossing.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace Talvik::Animations {

class BernoulliLemniscateAnimation : public engine::Component {
public:
    bool animateOnStart = true;
    float xScale = 1.0f;
    float yScale = 1.0f;
    // Speed factor while passing through the centre.
    float innerRadiusSpeedFactor = 1.0f;

    void SetAnimate(bool animate) { _animate = animate; }
    bool animating() const { return _animate; }
    float curveTime() const { return _time; }

    // The point of the curve at parameter t (radians), before scaling by xScale and yScale.
    static glm::vec2 PointAt(float t);
    // innerFactor in the quarters around the crossing ([pi/4, 3pi/4] and [5pi/4, 7pi/4]), else 1.
    static float SpeedFactorAt(float t, float innerFactor);

protected:
    void OnStart() override { _animate = animateOnStart; }
    void OnFrame() override;

private:
    bool _animate = false;
    float _time = 0.0f;
};

} // namespace Talvik::Animations
