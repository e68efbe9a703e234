#pragma once
// Critically damped smoothing towards a target, with the velocity carried between calls and a
// guard against overshooting. Factor e = 1 / (1 + x + 0.48 x^2 + 0.235 x^3), x = 2 dt / smoothTime.
#include <glm/glm.hpp>

#include <limits>

namespace engine {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed = std::numeric_limits<float>::infinity());
glm::vec2 SmoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity, float smoothTime,
                     float deltaTime, float maxSpeed = std::numeric_limits<float>::infinity());
// Angles in degrees, along the shorter arc.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = std::numeric_limits<float>::infinity());

// Shortest signed difference from current to target in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float Repeat(float t, float length);
float MoveTowards(float current, float target, float maxDelta);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance);
float InverseLerp(float a, float b, float v);
// Spherical interpolation of directions, magnitudes interpolated linearly.
glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t);

} // namespace engine
