#include "game/units/JoystickGameStarter.h"

namespace Talvik::PondRush {

void JoystickGameStarter::OnFrame() {}

} // namespace Talvik::PondRush
