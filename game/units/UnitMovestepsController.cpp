#include "game/units/UnitMovestepsController.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <glm/glm.hpp>

namespace Talvik::PondRush {

void UnitMovestepsController::OnStart() { _main = movestepsParticles; }

void UnitMovestepsController::OnFrame() {
    if (_main == nullptr) return;
    const float yaw = transform().eulerAngles().y;
    const float wobble = world().random().Range(-randomDirection, randomDirection);
    _main->startRotation = glm::radians(yaw + wobble);
}

} // namespace Talvik::PondRush
