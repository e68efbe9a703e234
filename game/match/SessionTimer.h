#pragma once
// Measures the real duration of a match.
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
