/*
 * Swings a pointer over the dial and turns its angle into the multiplier that the buttons show and
 * the video pays. OnEnable starts the endless swing; OnFrame polls the ads and refreshes the
 * amount under the pointer. A finished video raises the completed event and then goes through
 * OnNextButtonClick, the same exit the basic reward takes, where _isBusy lets one claim through
 * until the component is enabled again.
 */
#include "game/ui/RewardMultiplierMinigame.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/ScriptableEvent.h"
#include "game/services/AdsManager.h"
#include "game/ui/PricedButton.h"
#include "game/ui/RandomObjectsAnimator.h"
#include "game/ui/SpriteButton.h"
#include "game/ui/TextParent.h"

#include <cmath>

namespace Talvik {

namespace {
constexpr float kSwingDegrees = 50.0f;
constexpr float kAdCheckSeconds = 1.0f;
// The lookup needs this order, from the middle outwards, and reads just the inner edges. The swing
// of 50 degrees reaches 6 degrees into the last band.
constexpr MultiplierZone kZones[] = {{0.0f, 11.0f, 5}, {11.0f, 28.0f, 4}, {28.0f, 44.0f, 3}, {44.0f, 70.0f, 2}};
} // namespace

std::span<const MultiplierZone> RewardMultiplierMinigame::Zones() { return kZones; }

int RewardMultiplierMinigame::MultiplierForAngle(float degrees) {
    // Folds the angle to its distance from the middle: 310 becomes -50, then 50, which is past 44
    // and gives x2; 340 becomes 20 and gives x4.
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    if (a >= 180.0f) a -= 360.0f;
    a = std::fabs(a);
    // Outermost first: past every inner edge reads as the outermost band, the middle band takes the rest.
    for (std::size_t i = std::size(kZones) - 1; i > 0; --i)
        if (a > kZones[i].fromDegrees) return kZones[i].multiplier;
    return kZones[0].multiplier;
}

int RewardMultiplierMinigame::CurrentMultiplier() const {
    return pointer != nullptr ? MultiplierForAngle(pointer->localEulerAngles().z) : 2;
}

bool RewardMultiplierMinigame::swinging() const { return pointer != nullptr && engine::tweens::IsTweening(*pointer); }

void RewardMultiplierMinigame::OnEnable() {
    _isBusy = false;
    if (pointer != nullptr) {
        // An earlier swing must end first, or two tweens would drive the same rotation.
        engine::tweens::KillTweens(*pointer);
        pointer->SetLocalEulerAngles({0.0f, 0.0f, kSwingDegrees});
        engine::tweens::LocalRotate(*pointer, {0.0f, 0.0f, -kSwingDegrees}, pointerTime)
            .SetEase(easeType)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (RandomObjectsAnimator* a : animators)
        if (a != nullptr) a->Appear();
    // With the timer at 0 the next call gets past its early return and asks for ads at once.
    _updateRVButtonTimer = 0.0f;
    CheckAds(0.0f);
    _catchedMultiplier = 2;
}

void RewardMultiplierMinigame::OnDisable() { StopPointer(); }

void RewardMultiplierMinigame::OnFrame() {
    CheckAds(time().deltaTime);
    UpdateMultiplyButton();
}

void RewardMultiplierMinigame::CheckAds(float elapsed) {
    _updateRVButtonTimer -= elapsed;
    if (_updateRVButtonTimer > 0.0f) return;
    const bool available = adsManager != nullptr && adsManager->IsRewardedAdsAvailable();
    if (resultRewardSprite != nullptr) resultRewardSprite->Enable(available);
    _updateRVButtonTimer = kAdCheckSeconds;
}

void RewardMultiplierMinigame::UpdateMultiplyButton() {
    const int m = CurrentMultiplier();
    // Labels are rebuilt on a change of zone, not per frame. In the x4 zone a basic reward of 100
    // shows "+400".
    if (m == _prevMultiplier) return;
    _prevMultiplier = m;
    if (resultRewardButton != nullptr) resultRewardButton->InitWithPrice(m * basicReward, "+");
    if (getXLabels != nullptr) getXLabels->SetText(engine::Format(getXFormat, {m}));
}

void RewardMultiplierMinigame::SetBasicReward(int value) {
    basicReward = value;
    if (basicRewardButton != nullptr) basicRewardButton->InitWithPrice(value, "+");
    // The amounts changed: redraw even when the zone did not.
    _prevMultiplier = -1;
    UpdateMultiplyButton();
}

void RewardMultiplierMinigame::StopPointer() {
    if (pointer != nullptr) engine::tweens::KillTweens(*pointer);
}

void RewardMultiplierMinigame::OnMultiplyRewardButtonClick() {
    if (_isBusy || adsManager == nullptr || !adsManager->IsRewardedAdsAvailable()) return;
    // Fixed before the video starts, since the callback pays this value and not the angle at that
    // later time.
    _catchedMultiplier = CurrentMultiplier();
    engine::WeakRef<RewardMultiplierMinigame> self(this);
    adsManager->RewardedAdsDidFinish = [self](bool success) {
        // A failed video leaves _isBusy false, so the basic reward can still be claimed.
        if (!self || !success) return;
        if (self->rvCompletedEvent != nullptr) {
            // The multiplier has to be in the event before Invoke, and the event goes out before
            // the screen begins to leave.
            self->rvCompletedEvent->IntParameter = self->_catchedMultiplier;
            self->rvCompletedEvent->Invoke();
        }
        self->OnNextButtonClick();
    };
    adsManager->ShowRewarded();
    StopPointer();
    engine::Log::Info(engine::Format("Get x{0} reward", {_catchedMultiplier}));
}

void RewardMultiplierMinigame::OnNextButtonClick() {
    if (_isBusy) return;
    _isBusy = true;
    for (RandomObjectsAnimator* a : animators)
        if (a != nullptr) a->Disappear();
    if (onNextButtonEvent) onNextButtonEvent();
}

} // namespace Talvik
