/*
 * Controller hits on the walls layer record a normal and the tick they arrived in; both
 * projections read it through normal(), so an expired contact leaves directions unchanged.
 */
#include "game/units/SurfaceSlider.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Talvik::PondRush {

void SurfaceSlider::OnControllerHit(const engine::ControllerHit& hit) {
    if (hit.collider == nullptr || hit.gameObject().layer() != wallsLayer) return;
    _normal = hit.normal;
    _contactTick = world().time().physicsTickCount;
}

glm::vec3 SurfaceSlider::normal() const {
    // A contact not renewed by the last physics tick has ended.
    const std::int64_t now = world().time().physicsTickCount;
    // A hit recorded in tick 10 still counts in ticks 10 and 11 and reads as zero from 12.
    return _contactTick >= now - 1 ? _normal : glm::vec3(0.0f);
}

glm::vec3 SurfaceSlider::Project(const glm::vec3& forward) const {
    const glm::vec3 n = normal();
    return forward - n * glm::dot(n, forward);
}

glm::vec3 SurfaceSlider::ProjectNonStick(const glm::vec3& forward) const {
    return glm::dot(normal(), forward) >= 0.0f ? forward : Project(forward);
}

} // namespace Talvik::PondRush
