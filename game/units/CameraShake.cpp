#include "game/units/CameraShake.h"

#include <glm/gtc/noise.hpp>

#include <algorithm>

namespace Talvik::PondRush {

CameraShakeInstance::CameraShakeInstance(float magnitude, float roughness, float fadeIn, float fadeOut, float seed)
    : _magnitude(magnitude),
      _roughness(std::max(roughness, 0.0f)),
      _fadeIn(std::max(fadeIn, 0.0f)),
      _fadeOut(std::max(fadeOut, 0.0f)),
      _seed(seed) {
    // Without a fade-in the shake starts at full strength.
    if (_fadeIn <= 0.0f) {
        _fade = 1.0f;
        _fadingIn = false;
    }
}

glm::vec3 CameraShakeInstance::Update(float dt) {
    dt = std::max(dt, 0.0f);
    if (_fadingIn) {
        _fade = std::min(1.0f, _fade + dt / _fadeIn);
        if (_fade >= 1.0f) _fadingIn = false;
    } else if (_fade > 0.0f) {
        _fade = _fadeOut > 0.0f ? std::max(0.0f, _fade - dt / _fadeOut) : 0.0f;
    }
    _tick += dt * _roughness;
    // Each axis reads its own row of 2D noise; the rows are far enough apart not to look alike.
    const glm::vec3 noise{glm::perlin(glm::vec2(_tick, _seed)), glm::perlin(glm::vec2(_tick, _seed + 37.3f)),
                          glm::perlin(glm::vec2(_tick, _seed + 71.9f))};
    return noise * (_magnitude * _fade);
}

} // namespace Talvik::PondRush
