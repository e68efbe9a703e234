#pragma once
// Gives a rewarded-ad button its normal look while an ad is ready and its disabled look otherwise,
// checking again every updateStatePeriod seconds until one is ready.
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace Talvik {

class AdsManager;
class TimerBehaviour;

class RewardedVideoButton : public engine::Cloneable<RewardedVideoButton> {
public:
    AdsManager* adsManager = nullptr;
    engine::GameObject* normalButton = nullptr;
    engine::GameObject* disabledButton = nullptr;
    float updateStatePeriod = 1.0f;
    TimerBehaviour* timerBehaviour = nullptr;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateState();
};

} // namespace Talvik
