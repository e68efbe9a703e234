#include "game/units/SmoothFollow.h"

#include "engine/scene/Transform.h"

namespace Talvik::PondRush {

void SmoothFollow::StickToTarget() {
    if (_target != nullptr) transform().SetPosition(_target->position());
}

} // namespace Talvik::PondRush
