#pragma once
// An abstract joystick: what an on-screen stick or a game pad currently says. A backend feeds it;
// tests set it directly. Shared by reference between the backend and whoever reads it.
#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

class JoystickState {
public:
    // Both axes are clamped to [-1, 1]; a non-finite value reads as 0.
    void SetAxes(float x, float y);
    void SetAxes(const glm::vec2& axes) { SetAxes(axes.x, axes.y); }
    float horizontal() const { return _axes.x; }
    float vertical() const { return _axes.y; }
    const glm::vec2& axes() const { return _axes; }

    // A press while pressed (or a release while released) changes nothing and counts nothing.
    void Press();
    void Release();
    bool pressed() const { return _pressed; }
    std::uint32_t pressCount() const { return _pressCount; }
    std::uint32_t releaseCount() const { return _releaseCount; }

    // Released, centred, counters at zero.
    void Reset();

private:
    glm::vec2 _axes{0.0f};
    bool _pressed = false;
    std::uint32_t _pressCount = 0;
    std::uint32_t _releaseCount = 0;
};

} // namespace engine
