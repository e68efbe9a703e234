#include "game/bots/ActionDMFindToy.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RequiredRefs.h"
#include "game/units/ToysController.h"

namespace Talvik::PondRush {

void ActionDMFindToy::Recompute() {
    _fovRadiusSqr = FOVRadius * FOVRadius;
    _minRadiusSqr = minRadius * minRadius;
}

void ActionDMFindToy::SetRadius(float radius) {
    FOVRadius = radius;
    Recompute();
}

void ActionDMFindToy::OnCreate() {
    Recompute();
    engine::CheckRequired(*this, "ActionDMFindToy", {{"toysController", toysController}});
}

engine::Transform* ActionDMFindToy::FindTarget() {
    _target = nullptr;
    if (!wired()) return nullptr;
    const glm::vec3 me = transform().position();
    float best = _fovRadiusSqr;
    for (engine::Transform* toy : toysController->GetIdleToys()) {
        if (toy == nullptr) continue;
        glm::vec3 d = toy->position() - me;
        float s = glm::dot(d, d);
        // Strictly inside the view radius, and not closer than the minimum radius.
        if (s < best && s >= _minRadiusSqr) {
            best = s;
            _target = toy;
        }
    }
    return _target;
}

} // namespace Talvik::PondRush
