#pragma once
// Turns an object once by a random angle within randomAngles either way on each axis (toys lying on
// the water, scenery variety).
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <functional>

namespace Talvik::Animations {

class RandomRotator : public engine::Component {
public:
    // Degrees.
    glm::vec3 randomAngles{0.0f};
    std::function<void()> OnRotate;
    bool rotateOnStart = false;

    void Rotate();

protected:
    void OnStart() override;
};

} // namespace Talvik::Animations
