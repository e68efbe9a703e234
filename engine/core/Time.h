#pragma once
#include <cstdint>

namespace engine {

// Game time as the loop sees it. Inside a physics tick deltaTime equals fixedDeltaTime.
struct Time {
    float deltaTime = 0.0f;
    float frameDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0.0;
    double fixedTime = 0.0;
    std::int64_t frameCount = 0;
    std::int64_t physicsTickCount = 0;
    bool inPhysicsTick = false;
};

} // namespace engine
