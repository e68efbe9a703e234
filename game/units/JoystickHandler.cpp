/*
 * Overwrites the shared input axes with the joystick's on every frame tick, whatever was written
 * there before.
 */
#include "game/units/JoystickHandler.h"

#include "engine/input/JoystickState.h"
#include "engine/scene/RequiredRefs.h"

namespace Talvik::PondRush {

void JoystickHandler::OnCreate() {
    if (!engine::CheckRequired(*this, "JoystickHandler", {{"joystick", joystick}, {"inputControls", inputControls}}))
        return;
    // Readers running before the first tick get zero, not a leftover.
    if (resetOnAwake) inputControls->SetAxis(0.0f, 0.0f);
}

void JoystickHandler::OnFrame() {
    inputControls->SetAxis(joystick->horizontal(), joystick->vertical());
}

} // namespace Talvik::PondRush
