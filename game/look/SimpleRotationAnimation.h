#pragma once
// A constant spin: degrees per second about each local axis.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace Talvik::Animations {

class SimpleRotationAnimation : public engine::Component {
public:
    glm::vec3 rotateSpeed{0.0f};

    void SetRotateSpeed(const glm::vec3& speed) { rotateSpeed = speed; }

protected:
    void OnFrame() override;
};

} // namespace Talvik::Animations
