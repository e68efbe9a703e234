#pragma once
// Starts a linked spin about z at a random speed and direction each time it is enabled.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace Talvik::Animations {

class SimpleRotationAnimation;

class LikeFXAnimator : public engine::Component {
public:
    // Least and greatest spin speed, degrees per second.
    glm::vec2 rotationMinMax{0.0f};
    SimpleRotationAnimation* rotationAnimation = nullptr;

protected:
    void OnEnable() override;
};

} // namespace Talvik::Animations
