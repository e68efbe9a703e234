#include "game/units/UnitMovestepsController.h"

#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Unseen.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <glm/glm.hpp>

namespace Talvik::PondRush {

void UnitMovestepsController::OnStart() {
    _main = movestepsParticles;
    // Where nothing is drawn the particles make nothing to turn; the wobble's draws may go too, but only
    // from a generator of its own: draws from the world's are part of the match.
    if (random != nullptr && engine::IsUnseen(world())) _main = nullptr;
}

void UnitMovestepsController::OnFrame() {
    if (_main == nullptr) {
        Component::OnFrame(); // nothing to steer, ever: leave the frame tick
        return;
    }
    const float yaw = transform().yawDegrees();
    engine::Random& draws = random != nullptr ? *random : world().random();
    const float wobble = draws.Range(-randomDirection, randomDirection);
    _main->startRotation = glm::radians(yaw + wobble);
}

} // namespace Talvik::PondRush
