#include "game/units/MoveableBody.h"

namespace Talvik::PondRush {

void MoveableBody::OnPhysics() {}

} // namespace Talvik::PondRush
