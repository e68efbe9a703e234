#pragma once
// One camera shake: smooth noise on three axes whose strength fades in, then out. Pure maths, so the
// same seed and time steps give the same shake.
#include <glm/glm.hpp>

namespace Talvik::PondRush {

class CameraShakeInstance {
public:
    // magnitude: peak strength; roughness: how fast the noise changes (per second); fades in seconds.
    // The seed picks the stretch of noise, so two shakes started together differ.
    CameraShakeInstance(float magnitude, float roughness, float fadeIn, float fadeOut, float seed);

    // Advances by dt seconds and returns the shake on each axis, within about ±magnitude.
    glm::vec3 Update(float dt);
    // Strength share now: rises 0 -> 1 over the fade-in, then falls back to 0 over the fade-out.
    float fade() const { return _fade; }
    bool finished() const { return !_fadingIn && _fade <= 0.0f; }

private:
    float _magnitude;
    float _roughness;
    float _fadeIn;
    float _fadeOut;
    float _seed;
    float _tick = 0.0f;
    float _fade = 0.0f;
    bool _fadingIn = true;
};

} // namespace Talvik::PondRush
