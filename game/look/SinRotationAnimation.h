#pragma once
// A sine sway of the local rotation between -amplitude and +amplitude, speed cycles per second.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace Talvik::Animations {

class SinRotationAnimation : public engine::Component {
public:
    glm::vec3 amplitude{0.0f};
    float speed = 1.0f;
    // Copies start at different points of the cycle.
    bool randomizeStartTime = true;

    float currentTime() const { return _currentTime; }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    float _currentTime = 0.0f;
};

} // namespace Talvik::Animations
