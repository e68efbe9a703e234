#include "game/units/JoystickHandler.h"

#include "engine/input/JoystickState.h"

namespace Talvik::PondRush {

void JoystickHandler::OnCreate() {
    if (resetOnAwake && inputControls != nullptr) inputControls->SetAxis(0.0f, 0.0f);
}

void JoystickHandler::OnFrame() {
    if (joystick == nullptr || inputControls == nullptr) return;
    inputControls->SetAxis(joystick->horizontal(), joystick->vertical());
}

} // namespace Talvik::PondRush
