/*
 * Keeps one stick's axes and button state, cleaning input as it arrives and counting only real
 * changes between pressed and released.
 */
#include "engine/input/JoystickState.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// NaN would pass through clamp; infinity becomes 0, not 1.
float CleanAxis(float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }
} // namespace

void JoystickState::SetAxes(float x, float y) { _axes = glm::vec2(CleanAxis(x), CleanAxis(y)); }

void JoystickState::Press() {
    if (_pressed) return;
    _pressed = true;
    ++_pressCount;
}

void JoystickState::Release() {
    if (!_pressed) return;
    _pressed = false;
    ++_releaseCount;
}

void JoystickState::Reset() { *this = JoystickState(); }

} // namespace engine
