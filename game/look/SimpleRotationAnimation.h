#pragma once
// A constant spin: degrees per second about each local axis. Only for the eye: in a world nothing draws
// (engine/render/Unseen.h) it does not turn at all.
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

private:
    bool _unseen = false;
};

} // namespace Talvik::Animations
