#pragma once
// Turns its object's local rotation to a target orientation over 1 / smoothFactor seconds, along the
// shorter arc. Idle until the first SetTargetEulers; a new target mid-turn starts from where it is.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Talvik::PondRush {

class SmoothRotate : public engine::Component {
public:
    // Degrees (pitch about x, yaw about y, roll about z).
    glm::vec3 targetEulers{0.0f};
    // Turns per second: 3 makes a turn last a third of a second. Zero or less turns at once.
    float smoothFactor = 3.0f;

    void SetTargetEulers(const glm::vec3& eulers);
    const glm::vec3& GetTargetEulers() const { return targetEulers; }
    float GetSmoothFactor() const { return smoothFactor; }
    void SetSmoothFactor(float value) { smoothFactor = value; }

    bool turning() const { return _lambda < 1.0f; }
    float progress() const { return _lambda; }

protected:
    void OnPhysics() override;

private:
    void Apply();

    glm::quat _startR{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat _targetR{1.0f, 0.0f, 0.0f, 0.0f};
    float _lambda = 1.0f;
};

} // namespace Talvik::PondRush
