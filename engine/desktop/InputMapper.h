#pragma once
// Turns raw desktop input into the joystick's two axes in [-1, 1] (x right, y up):
// - pointer or finger: a floating stick appears where it goes down; dragging away by `radius` pixels is full
//   deflection, and dragging further pulls the stick's centre along;
// - arrow keys / WASD: eight directions, diagonals normalised;
// - a game controller's left stick, with a dead zone.
// Pure logic, no SDL, so it can be tested; SdlInput feeds it from the event queue.
#include "engine/input/JoystickState.h"

#include <glm/glm.hpp>

namespace engine {

enum class InputDirection { Left, Right, Up, Down };

class InputMapper {
public:
    // Full deflection distance in pixels (SdlInput sets it from the window size).
    float radius = 90.0f;
    float stickDeadZone = 0.15f;

    // Pointer coordinates are window pixels with y going down, as the window system reports them.
    void PointerDown(const glm::vec2& position);
    void PointerMove(const glm::vec2& position);
    void PointerUp();
    void SetKey(InputDirection direction, bool down);
    // Raw stick values in [-1, 1] with y going down, as game controllers report them.
    void SetStick(const glm::vec2& raw);
    // Forgets everything held (focus lost).
    void ReleaseAll();

    // Pointer first, then the stick, then the keys.
    glm::vec2 axes() const;
    bool pressed() const;
    // Writes the axes and the press state into the shared joystick.
    void Apply(JoystickState& joystick) const;

    // For drawing the on-screen stick.
    bool pointerActive() const { return _pointerDown; }
    const glm::vec2& pointerOrigin() const { return _origin; }
    const glm::vec2& pointerPosition() const { return _position; }
    glm::vec2 knobPosition() const;

private:
    glm::vec2 PointerAxes() const;
    glm::vec2 KeyAxes() const;
    glm::vec2 StickAxes() const;

    bool _pointerDown = false;
    glm::vec2 _origin{0.0f};
    glm::vec2 _position{0.0f};
    bool _keys[4] = {false, false, false, false};
    glm::vec2 _stick{0.0f};
};

} // namespace engine
