/*
 * Keeps the latest pointer, key and stick state and works out the joystick axes from it on demand.
 * The setters only store input; axes() picks one source rather than adding them up, and Apply
 * passes the result to the shared joystick. Pointer and stick y are flipped on the way out,
 * because both arrive growing downwards.
 */
#include "engine/desktop/InputMapper.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {
namespace {

glm::vec2 ClampToUnit(const glm::vec2& v) {
    const float len = glm::length(v);
    return len > 1.0f ? v / len : v;
}

} // namespace

void InputMapper::PointerDown(const glm::vec2& position) {
    _pointerDown = true;
    _origin = position;
    _position = position;
}

void InputMapper::PointerMove(const glm::vec2& position) {
    if (!_pointerDown) return;
    _position = position;
    // Past full deflection the stick's centre follows the finger, so turning back responds at once.
    const glm::vec2 d = _position - _origin;
    const float len = glm::length(d);
    const float r = std::max(radius, 1.0f);
    // With radius 90 and a drag of 120 pixels right, the centre moves 30 right, so the finger
    // stays exactly at full deflection.
    if (len > r) _origin = _position - d / len * r;
}

void InputMapper::PointerUp() { _pointerDown = false; }

void InputMapper::SetKey(InputDirection direction, bool down) { _keys[static_cast<int>(direction)] = down; }

void InputMapper::SetStick(const glm::vec2& raw) {
    // A NaN or infinite reading counts as centred, so it cannot spread into the axes.
    _stick = glm::vec2(std::isfinite(raw.x) ? std::clamp(raw.x, -1.0f, 1.0f) : 0.0f,
                       std::isfinite(raw.y) ? std::clamp(raw.y, -1.0f, 1.0f) : 0.0f);
}

void InputMapper::ReleaseAll() {
    _pointerDown = false;
    std::fill(std::begin(_keys), std::end(_keys), false);
    _stick = glm::vec2(0.0f);
}

glm::vec2 InputMapper::PointerAxes() const {
    const glm::vec2 d = _position - _origin;
    // Window y grows downwards; the joystick's y grows upwards.
    return ClampToUnit(glm::vec2(d.x, -d.y) / std::max(radius, 1.0f));
}

glm::vec2 InputMapper::KeyAxes() const {
    // Indices follow InputDirection: Left, Right, Up, Down. Opposite keys cancel to zero, which
    // must not be divided by its length; Right with Up gives about (0.71, 0.71).
    const glm::vec2 v(static_cast<float>(_keys[1]) - static_cast<float>(_keys[0]),
                      static_cast<float>(_keys[2]) - static_cast<float>(_keys[3]));
    const float len = glm::length(v);
    return len > 0.0f ? v / len : v;
}

glm::vec2 InputMapper::StickAxes() const {
    const glm::vec2 v(_stick.x, -_stick.y);
    const float len = glm::length(v);
    // With a dead zone of 0.15, a tilt of 0.575 reads (0.575 - 0.15) / 0.85 = 0.5. Corners can be
    // longer than 1, hence the cap.
    if (len <= stickDeadZone) return glm::vec2(0.0f);
    // Rescale so the edge of the dead zone reads 0 and full tilt reads 1.
    const float scaled = std::min((len - stickDeadZone) / (1.0f - stickDeadZone), 1.0f);
    return v / len * scaled;
}

glm::vec2 InputMapper::axes() const {
    if (_pointerDown) return PointerAxes();
    const glm::vec2 stick = StickAxes();
    if (stick != glm::vec2(0.0f)) return stick;
    return KeyAxes();
}

bool InputMapper::pressed() const {
    // A pointer held still at its origin counts as pressed although its axes are zero.
    return _pointerDown || StickAxes() != glm::vec2(0.0f) || KeyAxes() != glm::vec2(0.0f);
}

void InputMapper::Apply(JoystickState& joystick) const {
    if (pressed()) joystick.Press();
    joystick.SetAxes(axes());
    if (!pressed()) joystick.Release();
}

glm::vec2 InputMapper::knobPosition() const {
    const glm::vec2 a = PointerAxes();
    return _origin + glm::vec2(a.x, -a.y) * std::max(radius, 1.0f);
}

} // namespace engine
