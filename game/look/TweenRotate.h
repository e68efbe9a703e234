#pragma once
// An endless turn about the vertical axis: a full 360 degrees every duration seconds, linearly.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace Talvik::Animations {

class TweenRotate : public engine::Component {
public:
    float duration = 1.0f;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    glm::vec3 _baseEuler{0.0f};
    float _elapsed = 0.0f;
    bool _running = false;
};

} // namespace Talvik::Animations
