#pragma once
// Copies the on-screen joystick into the player's input axes every frame.
#include "engine/scene/Component.h"
#include "game/units/InputControls.h"

namespace engine {
class JoystickState;
}

namespace Talvik::PondRush {

class JoystickHandler : public engine::Component {
public:
    const engine::JoystickState* joystick = nullptr; // required
    InputControls* inputControls = nullptr;          // required
    bool resetOnAwake = true;

protected:
    void OnCreate() override;
    void OnFrame() override;
};

} // namespace Talvik::PondRush
