#pragma once
// The visual death of a unit: size stops following power, particles, a shrunk body, the water ring
// shrinking away over one second.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Transform;
}

namespace Talvik::PondRush {

class UnitDeathEffect : public engine::Component {
public:
    engine::GameObject* particles = nullptr;
    engine::Transform* scaleObject = nullptr;
    glm::vec3 targetScale{0.0025f};
    engine::Component* scaleByPower = nullptr;
    engine::Transform* waterEffect = nullptr;
    float waterShrinkTime = 1.0f;

    void ShowEffect();
    bool shrinking() const { return _shrinking; }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override { _shrinking = false; }

private:
    bool _shrinking = false;
    float _elapsed = 0.0f;
    glm::vec3 _startScale{1.0f};
};

} // namespace Talvik::PondRush
