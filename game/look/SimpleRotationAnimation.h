#pragma once
// A constant spin: degrees per second about each local axis. It only turns what is drawn, so in a
// world nothing draws (engine/render/Unseen.h) it does not tick.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace Talvik::Animations {

class SimpleRotationAnimation : public engine::Component {
public:
    glm::vec3 rotateSpeed{0.0f};

    void SetRotateSpeed(const glm::vec3& speed) { rotateSpeed = speed; }

protected:
    void OnCreate() override;
    void OnFrame() override;
};

} // namespace Talvik::Animations
