#pragma once
// A rotation that moves between two Euler poses along an authored curve, one cycle per second.
#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace Talvik::Animations {

class CurvedRotationAnimation : public engine::Component {
public:
    glm::vec3 startRotate{0.0f};
    glm::vec3 endRotate{0.0f};
    engine::Curve progressCurve;

    float currentTime() const { return _currentTime; }

protected:
    void OnFrame() override;

private:
    float _currentTime = 0.0f;
};

} // namespace Talvik::Animations
