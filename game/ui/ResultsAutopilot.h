#pragma once
// Plays the results screen for an autopilot run: takes the basic reward on the win panel and presses
// the next button once it is there, each after a short look.
#include "engine/scene/Component.h"

namespace Talvik {

class DeathMatchCompletedUI;
class DMRewardUI;
class RewardMultiplierMinigame;

class ResultsAutopilot : public engine::Component {
public:
    DeathMatchCompletedUI* results = nullptr;
    DMRewardUI* reward = nullptr;
    // Takes the basic reward through it when there is one.
    RewardMultiplierMinigame* minigame = nullptr;
    // Seconds each choice waits after it became possible.
    float lookTime = 0.0f;

protected:
    void OnFrame() override;

private:
    float _waited = 0.0f;
    bool _claimed = false;
    bool _pressed = false;
};

} // namespace Talvik
