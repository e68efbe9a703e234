#pragma once
// Plays the results screen for an autopilot run: takes the basic reward on the win panel, or, when
// asked to, presses the multiplier and watches the rewarded video (taking the basic reward when there
// is no video or it paid nothing), and presses the next button once it is there, each after a short look.
#include "engine/scene/Component.h"

#include <functional>

namespace Talvik {

class AdsManager;
class DeathMatchCompletedUI;
class DMRewardUI;
class RewardMultiplierMinigame;

class ResultsAutopilot : public engine::Component {
public:
    DeathMatchCompletedUI* results = nullptr;
    DMRewardUI* reward = nullptr;
    // Takes the reward through it when there is one.
    RewardMultiplierMinigame* minigame = nullptr;
    AdsManager* adsManager = nullptr;
    // Asked once per results screen whether to go for the multiplied reward; empty: never.
    std::function<bool()> wantsMultiplier;
    // Seconds each choice waits after it became possible.
    float lookTime = 0.0f;

protected:
    void OnFrame() override;

private:
    void Claim();

    float _waited = 0.0f;
    bool _claimed = false;
    bool _watching = false;
    bool _pressed = false;
};

} // namespace Talvik
