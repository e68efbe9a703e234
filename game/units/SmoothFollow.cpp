#include "game/units/SmoothFollow.h"

#include "engine/scene/Transform.h"

namespace Talvik::PondRush {

void SmoothFollow::StickToTarget() {
    if (engine::Transform* target = GetTarget()) transform().SetPosition(target->position());
}

} // namespace Talvik::PondRush
