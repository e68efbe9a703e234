#pragma once
// The game scene's camera rig: a root that follows the player (damped, with an offset that grows with
// the player's power) and turns smoothly, and below it the main camera, which shakes on its channel.
#include "engine/core/Curve.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class Camera;
class GameObject;
class JsonView;
class Transform;
class World;
}

namespace Talvik {
class ScriptableEvent;
class TimerBehaviour;
}

namespace Talvik::PondRush {
class CameraController;
class CameraFOVDMPower;
class CameraSmoothFollowDMPower;
class SceneCameraObserver;
class SmoothFollow;
class SmoothRotate;
}

namespace pond {

class GameAssets;

// Authored numbers of the rig (content/camera.json). The defaults are the fallback for a bad file.
struct CameraRigSettings {
    // The player view: rig offset from the unit (behind and above) and the rig's tilt, in degrees.
    glm::vec3 playerOffset{0.0f, 16.0f, -13.0f};
    glm::vec3 playerEulers{50.0f, 0.0f, 0.0f};
    // The overview of the level, seen from its root.
    glm::vec3 levelOffset{0.0f, 42.0f, -34.0f};
    float focusSmoothTime = 0.6f;
    float followSmoothTime = 0.3f;
    // Seconds from the scene fade-out to the glide onto the player.
    float switchTime = 1.0f;
    float rotateSmoothFactor = 3.0f;

    // The offset grows from the player view to maxOffset as the power goes to maxPower.
    glm::vec3 maxOffset{0.0f, 30.0f, -24.0f};
    int offsetMaxPower = 100;
    engine::Curve offsetCurve;

    float minFieldOfView = 50.0f;
    float maxFieldOfView = 70.0f;
    float fieldOfViewSpeed = 0.3f;
    int fieldOfViewMaxPower = 100;

    float nearClipPlane = 0.3f;
    float farClipPlane = 400.0f;

    float shakeMagnitude = 0.6f;
    float shakeRoughness = 3.0f;
    float shakeFadeIn = 0.1f;
    float shakeFadeOut = 0.5f;
    glm::vec3 shakePositionInfluence{0.15f};
    glm::vec3 shakeRotationInfluence{1.0f};

    // Every field is optional; throws engine::ContentError naming the field for a bad value.
    static CameraRigSettings FromJson(const engine::JsonView& root);
    // On any error logs it and returns the defaults.
    static CameraRigSettings Load(const std::string& relativePath = "camera.json");
};

// The parts of a built rig, for wiring the match controller and the screens.
struct CameraRig {
    engine::GameObject* root = nullptr;
    Talvik::PondRush::SmoothFollow* follow = nullptr;
    Talvik::PondRush::SmoothRotate* rotate = nullptr;
    Talvik::PondRush::SceneCameraObserver* observer = nullptr;
    Talvik::TimerBehaviour* switchTimer = nullptr;
    Talvik::PondRush::CameraSmoothFollowDMPower* offsetByPower = nullptr;
    Talvik::PondRush::CameraFOVDMPower* fieldOfViewByPower = nullptr;
    engine::Camera* camera = nullptr;
    Talvik::PondRush::CameraController* shake = nullptr;

    // Match start: follow this unit with the match smoothing, its power driving distance and view.
    void FollowPlayer(engine::GameObject& player) const;
    // The lobby: an overview of the level; the glide to the player follows the scene's fade-out.
    void ShowLevel(engine::Transform& level, engine::GameObject& player) const;
};

// Builds the rig in the current scene: "CameraRig" with "Main Camera" below it. The rig starts in
// the player view, so the match controller's first jump to the player lands behind the unit.
CameraRig BuildCameraRig(engine::World& world, GameAssets& assets);
CameraRig BuildCameraRig(engine::World& world, const CameraRigSettings& settings, Talvik::ScriptableEvent* sceneFadeOut,
                         Talvik::ScriptableEvent* shakeEvent);

} // namespace pond
