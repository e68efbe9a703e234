#pragma once
// Measures how long a match ran on the game clock, which headless runs drive as well as the window.
#include "engine/scene/Component.h"

namespace Talvik::PondRush {

class SessionTimer : public engine::Component {
public:
    void LevelStart();
    void LevelEnd();
    float GetLevelTime() const { return _levelTime; }

private:
    float _timeInSeconds = 0.0f;
    float _levelTime = 0.0f;
};

} // namespace Talvik::PondRush
