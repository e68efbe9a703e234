#pragma once
// Shakes the object it sits on (the camera, below its rig) when its event channel is raised: small
// local position and rotation offsets around the resting pose, restored when the last shake ends.
#include "engine/scene/Component.h"
#include "game/core/ScriptableEvent.h"
#include "game/units/CameraShake.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace engine {
class Random;
}

namespace Talvik::PondRush {

class CameraController : public engine::Component, public ScriptableEvent::IListener {
public:
    ScriptableEvent* shakeEvent = nullptr;
    float magnitude = 0.6f;
    float roughness = 3.0f;
    float fadeIn = 0.1f;   // seconds
    float fadeOut = 0.5f;  // seconds
    // Shake per unit of strength: world units of local movement, and degrees of turn per axis.
    glm::vec3 positionInfluence{0.15f};
    glm::vec3 rotationInfluence{1.0f};
    // Where each shake's noise seed is drawn; none: the world's generator. A shake is a look and must
    // not shift a match's numbers, so the game hands it draws of its own.
    engine::Random* random = nullptr;

    void OnEvent(ScriptableEvent& e) override;
    // One shake with the authored settings.
    void Shake() { ShakeOnce(magnitude, roughness, fadeIn, fadeOut); }
    void ShakeOnce(float shakeMagnitude, float shakeRoughness, float shakeFadeIn, float shakeFadeOut);

    bool shaking() const { return !_shakes.empty(); }
    std::size_t shakeCount() const { return _shakes.size(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

private:
    void Restore();

    std::vector<CameraShakeInstance> _shakes;
    glm::vec3 _restPosition{0.0f};
    glm::quat _restRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace Talvik::PondRush
