#pragma once
// Varies an object's scale once, by up to randomScale either way on each axis.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <functional>

namespace Talvik::Animations {

class RandomScaler : public engine::Component {
public:
    glm::vec3 randomScale{0.0f};
    std::function<void()> OnScale;

    void Scale();

protected:
    void OnStart() override { Scale(); }
};

} // namespace Talvik::Animations
