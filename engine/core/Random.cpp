/*
 * Draws repeatable random numbers from a 64-bit state. Every helper gets its randomness from
 * NextU32, so each call moves the one shared sequence, and adding, removing or reordering draws
 * changes all later results.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Random::Seed(std::uint64_t seed) {
    _state = 0;
    // The increment must be odd for the state to run through its full period.
    _inc = (seed << 1u) | 1u;
    NextU32();
    _state += 0x853c49e6748fea9bULL ^ seed;
    NextU32();
}

std::uint32_t Random::NextU32() {
    std::uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _inc;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a left shift of 32, undefined for this type, into 0 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int min, int max) {
    // An empty range draws nothing, so the sequence does not advance.
    if (max <= min) return min;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection sampling keeps every value equally likely.
    std::uint64_t limit = (0x100000000ULL / span) * span;
    // With a span of 10 the limit is 4294967290, and the six values from there up are drawn again.
    std::uint64_t r = 0;
    do {
        r = NextU32();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

float Random::Value() {
    // 24 bits spread over [0, 1] with both ends reachable.
    return static_cast<float>(NextU32() >> 8) / static_cast<float>(0xFFFFFF);
}

float Random::Range(float min, float max) {
    float v = min + (max - min) * Value();
    // Rounding of the last step may land one ulp outside; the bounds are part of the range.
    float lo = std::min(min, max);
    float hi = std::max(min, max);
    return std::clamp(v, lo, hi);
}

// Points from the square are redrawn until one falls in the circle, so the number of draws varies.
glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        glm::vec3 p = InsideUnitSphere();
        float len = glm::length(p);
        // Very short vectors are redrawn, since dividing by a length near zero gives no dependable
        // direction.
        if (len > 1e-4f) return p / len;
    }
}

} // namespace engine
