#pragma once
// Tweens of a transform's placement. Each tween has the transform as its target (KillTweens below)
// and dies with the transform's object. They run in the manager of the object's world.
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Transform;

namespace tweens {

TweenManager& ManagerOf(const Transform& transform);

Tween LocalMove(Transform& transform, const glm::vec3& end, float duration);
Tween LocalMoveX(Transform& transform, float end, float duration);
Tween LocalMoveY(Transform& transform, float end, float duration);
Tween LocalMoveZ(Transform& transform, float end, float duration);
// World position.
Tween Move(Transform& transform, const glm::vec3& end, float duration);
Tween Scale(Transform& transform, const glm::vec3& end, float duration);
Tween Scale(Transform& transform, float end, float duration);
// Local Euler angles in degrees (see TweenManager::RotateMode).
Tween LocalRotate(Transform& transform, const glm::vec3& endEuler, float duration,
                  TweenManager::RotateMode mode = TweenManager::RotateMode::Fast);
Tween LocalRotateQuaternion(Transform& transform, const glm::quat& end, float duration);

// Every tween and sequence whose target is the transform.
int KillTweens(Transform& transform, bool complete = false);
int CompleteTweens(Transform& transform);
bool IsTweening(const Transform& transform);

} // namespace tweens
} // namespace engine
