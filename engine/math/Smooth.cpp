/*
 * Moves scalars, vectors and angles towards targets, either by a damped spring or by a bounded
 * step, and offers the wrapping and interpolation helpers for it. The smoothing calls keep their
 * state in the caller's velocity, which must be passed back unchanged on the next step. Angle
 * smoothing first shifts the target to the nearest equivalent angle and then runs the scalar
 * version.
 */
#include "engine/math/Smooth.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Approximates exp(-x) for x >= 0 without calling exp: x = 1 gives 1 / 2.715, about 0.368.
float Factor(float x) { return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x); }
} // namespace

// From 0 to 10 at rest, with smoothTime 1 and deltaTime 0.5: omega is 2, e about 0.368, change -10
// and temp -10, so the output is 10 - 20 * 0.368, about 2.63, and the velocity about 7.37.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float e = Factor(omega * deltaTime);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    // Speed is limited by shortening the distance the spring sees; target is then moved so that
    // target + change still equals current. An infinite maxSpeed leaves change as it is.
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // True when the output has passed the real target, from either side. It then lands exactly
    // there with zero velocity; the deltaTime test avoids 0 / 0.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
    }
    return output;
}

template <class V>
static V SmoothDampVec(const V& current, V target, V& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float e = Factor(omega * deltaTime);
    V change = current - target;
    V originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    float sq = glm::dot(change, change);
    // Limits the length rather than each component, so the direction of travel is kept.
    if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
    target = current - change;
    V temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    V output = target + (change + temp) * e;
    // A positive dot product means the output lies beyond the target as seen from current.
    if (glm::dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        velocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : V(0.0f);
    }
    return output;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed) {
    return SmoothDampVec(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

glm::vec2 SmoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity, float smoothTime,
                     float deltaTime, float maxSpeed) {
    return SmoothDampVec(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

float Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // floor makes negative input wrap upwards: -90 with length 360 gives -90 + 360 = 270. The
    // clamp catches rounding just outside the range.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed) {
    // The result is not wrapped: from 350 towards 10 the target becomes 370, so the angle can pass
    // 360.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
    glm::vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDistance || len == 0.0f) return target;
    return current + d / len * maxDistance;
}

float InverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero. Reversed ends work: a = 10, b = 0, v = 2.5 gives 0.75.
    if (a == b) return 0.0f;
    return std::clamp((v - a) / (b - a), 0.0f, 1.0f);
}

glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float la = glm::length(a);
    float lb = glm::length(b);
    // A vector of almost no length has no usable direction, so the blend is linear.
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    glm::vec3 na = a / la;
    glm::vec3 nb = b / lb;
    // Rounding can push the dot product just past 1, where acos returns NaN.
    float dot = std::clamp(glm::dot(na, nb), -1.0f, 1.0f);
    float theta = std::acos(dot) * t;
    // The part of nb perpendicular to na; with na it spans the plane of the turn. It vanishes when
    // the two are parallel or opposite.
    glm::vec3 rel = nb - na * dot;
    float rl = glm::length(rel);
    glm::vec3 dir;
    if (rl < 1e-6f) {
        if (dot > 0.0f) {
            dir = na;
        } else {
            // Opposite directions: turn about any axis perpendicular to a.
            glm::vec3 axis = std::abs(na.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
            glm::vec3 perp = glm::normalize(glm::cross(axis, na));
            dir = na * std::cos(theta) + perp * std::sin(theta);
        }
    } else {
        dir = na * std::cos(theta) + (rel / rl) * std::sin(theta);
    }
    return dir * (la + (lb - la) * t);
}

} // namespace engine
