#pragma once
// Grows a unit with its power: model parts, tail toys, mover radius and trail width all follow
// one authored curve. Works only on frames where the power changed.
#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace engine {
class CharacterMover;
class TrailRenderer;
class Transform;
} // namespace engine

namespace Talvik::PondRush {

class DeathMatchAgentPower;
class SnakeHead;

class DMScaleByPower : public engine::Component {
public:
    struct ScalableTransform {
        engine::Transform* target = nullptr;
        glm::vec3 minScale{1.0f};
        glm::vec3 maxScale{1.0f};
        bool modifyY = true;
        // Local height at 0 (x) and at 1 (y).
        glm::vec2 y{0.0f};
    };

    std::vector<ScalableTransform> targets;
    engine::TrailRenderer* trail = nullptr;
    glm::vec2 trailWidth{0.0f};
    DeathMatchAgentPower* agentPower = nullptr; // required; the parts it scales are each optional
    int maxPower = 100;
    engine::Curve valueCurve;
    SnakeHead* snakeHead = nullptr;
    glm::vec2 tailScale{1.0f, 1.5f};
    engine::CharacterMover* characterMover = nullptr;
    glm::vec2 charRadius{1.1f, 1.3f};
    std::function<void()> onScaleChange;

    float GetTailScale() const { return _tailScale; }
    int GetAppliedPower() const { return _currentPower; }

    // Plain linear interpolation, not clamped.
    static float Evaluate(float a, float b, float t) { return (1.0f - t) * a + t * b; }
    static glm::vec3 Evaluate(const glm::vec3& a, const glm::vec3& b, float t) { return (1.0f - t) * a + t * b; }

    // Applies the power now if it differs from the last applied one.
    void Refresh();

protected:
    void OnCreate() override;
    void OnFrame() override { Refresh(); }

private:
    int _currentPower = -1;
    float _tailScale = 1.0f;
};

} // namespace Talvik::PondRush
