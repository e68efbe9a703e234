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
    // Strictly inside the view radius, and not closer than the minimum radius; of two toys at the
    // same distance the one registered first (the free list itself is in no particular order).
    _target = toysController->NearestIdleToy(transform().position(), _minRadiusSqr, _fovRadiusSqr);
    return _target;
}

} // namespace Talvik::PondRush
