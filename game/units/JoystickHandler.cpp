#include "game/units/JoystickHandler.h"

namespace Talvik::PondRush {

void JoystickHandler::OnCreate() {
    if (resetOnAwake && inputControls != nullptr) inputControls->SetAxis(0.0f, 0.0f);
}

void JoystickHandler::OnFrame() {}

} // namespace Talvik::PondRush
