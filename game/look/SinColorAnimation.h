#pragma once
// A colour pulse between two colours along a sine, speed cycles per second, on one colour property
// of a material (give the object a material of its own: every user of the material pulses with it).
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class Material;
}

namespace Talvik::Animations {

class SinColorAnimation : public engine::Component {
public:
    glm::vec4 minColor{1.0f};
    glm::vec4 maxColor{1.0f};
    float speed = 1.0f;
    bool randomizeStartTime = true;
    engine::Material* sprite = nullptr;
    std::string colorProperty = "_Color";

    float currentTime() const { return _currentTime; }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    float _currentTime = 0.0f;
};

} // namespace Talvik::Animations
