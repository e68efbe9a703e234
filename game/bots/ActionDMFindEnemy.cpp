/*
 * Scans the match's agents for the closest one whose power is below the caller's, comparing
 * squared distances.
 */
#include "game/bots/ActionDMFindEnemy.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RequiredRefs.h"
#include "game/match/DeathMatchAgent.h"
#include "game/match/DeathMatchController.h"

namespace Talvik::PondRush {

// Both values change together because FindTarget reads only the square; writing FOVRadius alone
// after creation has no effect on the search.
void ActionDMFindEnemy::SetRadius(float radius) {
    FOVRadius = radius;
    _fovRadiusSqr = radius * radius;
}

void ActionDMFindEnemy::OnCreate() {
    _fovRadiusSqr = FOVRadius * FOVRadius;
    engine::CheckRequired(*this, "ActionDMFindEnemy", {{"deathMatchController", deathMatchController}});
}

engine::Transform* ActionDMFindEnemy::FindTarget(int myId, int myPower) {
    _target = nullptr;
    if (!wired()) return nullptr;
    const glm::vec3 me = transform().position();
    // The comparison below lets equality through, so a weaker unit exactly on the radius still
    // counts: at radius 10, s may be 100.
    float best = _fovRadiusSqr;
    for (const auto& [id, agent] : deathMatchController->GetAgents()) {
        if (id == myId || agent == nullptr) continue;
        glm::vec3 d = agent->transform().position() - me;
        float s = glm::dot(d, d);
        // Not greater than the best so far: on equal distances the later unit wins.
        if (s <= best && agent->GetPower() < myPower) {
            best = s;
            _target = &agent->transform();
        }
    }
    return _target;
}

} // namespace Talvik::PondRush
