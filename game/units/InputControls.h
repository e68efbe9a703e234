#pragma once
// Two input axes shared between whoever steers a unit (joystick, bot brain) and its mover.
namespace Talvik::PondRush {

class InputControls {
public:
    float inputX = 0.0f;
    float inputY = 0.0f;

    void SetAxis(float x, float y) {
        inputX = x;
        inputY = y;
    }
    void GetInput(float& x, float& y) const {
        x = inputX;
        y = inputY;
    }
};

} // namespace Talvik::PondRush
