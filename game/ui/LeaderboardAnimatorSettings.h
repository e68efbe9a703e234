#pragma once
// The tuning of the results screen's leaderboard animation: where the row slots sit, how long the
// player's move and the passed rows' moves take, how big the moving rows grow, which slots the player
// starts and ends in. Read with the screens' layout and handed to the animator whole.
#include <glm/glm.hpp>

namespace Talvik {

struct LeaderboardAnimatorSettings {
    // Slot k sits at startY - deltaY * k.
    float deltaY = 50.0f;
    float startY = 500.0f;
    // Move duration for a delta of 0 (x) and of maxPlayerDelta (y).
    glm::vec2 moveTime{1.0f, 2.0f};
    float scaleTime = 0.25f;
    glm::vec3 playerScale{1.0f};
    glm::vec3 botScale{1.0f};
    int placesOnScreen = 10;
    int maxPlayerDelta = 50;
    int playerStartIndexForUp = 6;
    int playerTargetIndexForUp = 3;
    int playerStartIndexForDown = 4;
    // Delay of StartAnimation, seconds.
    float animationDelay = 1.0f;
};

} // namespace Talvik
