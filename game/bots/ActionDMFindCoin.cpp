/*
 * Picks the closest idle coin by scanning the controller's list on each call, comparing squared
 * distances with the square worked out at creation.
 */
#include "game/bots/ActionDMFindCoin.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RequiredRefs.h"
#include "game/pickups/CoinsController.h"

namespace Talvik::PondRush {

void ActionDMFindCoin::OnCreate() {
    _fovRadiusSqr = FOVRadius * FOVRadius;
    engine::CheckRequired(*this, "ActionDMFindCoin", {{"coinsController", coinsController}});
}

engine::Transform* ActionDMFindCoin::FindTarget() {
    _target = nullptr;
    if (!wired()) return nullptr;
    const glm::vec3 me = transform().position();
    // Starting from the squared radius makes one comparison do both jobs. With radius 10 a coin
    // must be below 100, so one exactly on the edge is left out, and the first of equals stays.
    float best = _fovRadiusSqr;
    for (engine::Transform* coin : coinsController->GetIdleCoins()) {
        if (coin == nullptr) continue;
        glm::vec3 d = coin->position() - me;
        float s = glm::dot(d, d);
        if (s < best) {
            best = s;
            _target = coin;
        }
    }
    return _target;
}

} // namespace Talvik::PondRush
