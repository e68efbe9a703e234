/*
 * Each physics tick eases this object toward a point on the line to the target, offset short of
 * it, then turns to face it. Within that distance it only turns.
 */
#include "game/units/FollowByDistance.h"

#include "engine/math/Smooth.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Talvik::PondRush {

void FollowByDistance::SetTarget(engine::Transform* newTarget, float targetOffset) {
    target = newTarget;
    if (targetOffset > 0.0f) {
        offset = targetOffset;
        _sqrOffset = targetOffset * targetOffset;
    }
}

void FollowByDistance::OnPhysics() {
    if (target == nullptr) return;
    engine::Transform& self = transform();
    const glm::vec3 goalTarget = target->position();
    const glm::vec3 position = self.position();
    const glm::vec3 toTarget = goalTarget - position;
    const float distSqr = glm::dot(toTarget, toTarget);
    // Compares squares, so _sqrOffset must follow offset; the zero test protects the division. At
    // distance 10 with offset 1, the goal lies 9 ahead.
    if (distSqr > _sqrOffset && distSqr > 0.0f) {
        const glm::vec3 goal = goalTarget - offset * (toTarget / glm::sqrt(distSqr));
        self.SetPosition(engine::SmoothDamp(position, goal, _velocity, smoothTime, time().deltaTime));
    }
    self.LookAt(goalTarget);
}

} // namespace Talvik::PondRush
