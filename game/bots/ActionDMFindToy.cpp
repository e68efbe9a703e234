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
    std::uint64_t bestOrder = 0;
    const auto& toys = toysController->GetIdleToys();
    const auto& order = toysController->GetIdleOrder();
    for (std::size_t i = 0; i < toys.size(); ++i) {
        engine::Transform* toy = toys[i];
        if (toy == nullptr) continue;
        glm::vec3 d = toy->position() - me;
        float s = glm::dot(d, d);
        // Strictly inside the view radius, and not closer than the minimum radius; of two toys at the
        // same distance the one registered first (the free list itself is in no particular order).
        if (s >= _minRadiusSqr && (s < best || (s == best && _target != nullptr && order[i] < bestOrder))) {
            best = s;
            bestOrder = order[i];
            _target = toy;
        }
    }
    return _target;
}

} // namespace Talvik::PondRush
