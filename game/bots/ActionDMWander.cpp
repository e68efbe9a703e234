/*
 * Keeps one helper object per bot and moves it to a random spot over water, so callers get a
 * transform to chase like any other target. Each search reuses that object, so the previous point
 * is overwritten.
 */
#include "game/bots/ActionDMWander.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

#include <cmath>

namespace Talvik::PondRush {

void ActionDMWander::OnCreate() {
    _waterLayer = world().Get<engine::LayerNames>().GetMask({"Water"});
    _wanderTarget.Reset(&world().CreateObject(gameObject().name() + "_wander"));
}

engine::Transform* ActionDMWander::FindTarget() {
    // The weak reference empties if the helper was destroyed, so it is made anew here.
    if (!_wanderTarget) _wanderTarget.Reset(&world().CreateObject(gameObject().name() + "_wander"));
    engine::Transform& target = _wanderTarget->transform();
    const glm::vec3 me = transform().position();
    target.SetPosition(me);
    if (physics == nullptr) return &target;
    engine::Random& random = world().random();
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        glm::vec3 dir = random.InsideUnitSphere();
        dir.y = 0.0f;
        float len = glm::length(dir);
        // A direction almost straight up or down has no usable heading once flattened; skipping it
        // avoids a division by nearly zero and uses up one attempt.
        if (len < 1e-6f) continue;
        dir /= len;
        float distance = random.Range(minRadius, maxRadius);
        glm::vec3 candidate = me + dir * distance;
        glm::vec3 origin = candidate + glm::vec3(0.0f, 3.0f, 0.0f);
        engine::RaycastHit hit;
        if (physics->Raycast(origin, glm::vec3(0.0f, -1.0f, 0.0f), 3.0f * origin.y, _waterLayer, hit)) {
            target.SetPosition(candidate);
            break;
        }
    }
    return &target;
}

} // namespace Talvik::PondRush
