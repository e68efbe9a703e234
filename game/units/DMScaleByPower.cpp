#include "game/units/DMScaleByPower.h"

namespace Talvik::PondRush {

void DMScaleByPower::Refresh() {}

} // namespace Talvik::PondRush
