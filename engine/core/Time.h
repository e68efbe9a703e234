#pragma once
#include <cstdint>

namespace engine {

// Game time as the loop sees it. Inside a physics tick deltaTime equals fixedDeltaTime.
struct Time {
    float deltaTime = 0.0f;
    float frameDeltaTime = 0.0f;
    // Game time runs timeScale times as fast as the frames (0 pauses the game, menus keep running on
    // the unscaled delta). Applies to frame and physics ticks alike.
    float timeScale = 1.0f;
    // The frame's delta before the time scale (still capped at maximumDeltaTime).
    float unscaledDeltaTime = 0.0f;
    double unscaledTime = 0.0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0.0;
    double fixedTime = 0.0;
    std::int64_t frameCount = 0;
    std::int64_t physicsTickCount = 0;
    bool inPhysicsTick = false;
};

} // namespace engine
