#pragma once
// The game's one seeded generator (PCG32): same seed, same game, on every platform.
#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    std::uint32_t NextU32();
    // Integer in [min, max): the upper bound is excluded; returns min when max <= min.
    int Range(int min, int max);
    // Float in [min, max]: both bounds included (the bounds may come in either order).
    float Range(float min, float max);
    // Float in [0, 1], both included.
    float Value();
    glm::vec2 InsideUnitCircle();
    glm::vec3 InsideUnitSphere();
    glm::vec3 OnUnitSphere();
    // Always draws one number, so the sequence does not depend on the probability; 1 is always true.
    bool Chance(float probability) {
        float v = Value();
        return probability >= 1.0f || v < probability;
    }

private:
    std::uint64_t _state = 0;
    std::uint64_t _inc = 0;
};

} // namespace engine
