#include "game/units/UnitMovestepsController.h"

#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <glm/glm.hpp>

namespace Talvik::PondRush {

void UnitMovestepsController::OnStart() { _main = movestepsParticles; }

void UnitMovestepsController::OnFrame() {
    if (_main == nullptr) return;
    const float yaw = transform().yawDegrees();
    engine::Random& draws = random != nullptr ? *random : world().random();
    const float wobble = draws.Range(-randomDirection, randomDirection);
    _main->startRotation = glm::radians(yaw + wobble);
}

} // namespace Talvik::PondRush
