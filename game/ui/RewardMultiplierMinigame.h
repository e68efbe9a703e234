#pragma once
// The results screen's choice between the basic coins and a multiplied reward paid for by a rewarded
// video: a pointer swings over a dial whose zones give x2 at the edges up to x5 in the middle; the
// multiply button always shows the amount of the zone under the pointer.
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace Talvik {

class AdsManager;
class PricedButton;
class RandomObjectsAnimator;
class ScriptableEvent;
class SpriteButton;
class TextArray;

// One band of the dial, mirrored on both sides of the middle: pointer angles whose size lies
// between fromDegrees and toDegrees give the multiplier.
struct MultiplierZone {
    float fromDegrees;
    float toDegrees;
    int multiplier;
};

class RewardMultiplierMinigame : public engine::Component {
public:
    AdsManager* adsManager = nullptr;
    int basicReward = 100;
    TextArray* getXLabels = nullptr;
    // "Get x{0}"; the localized text of the content's key.
    std::string getXFormat = "Get x{0}";
    PricedButton* resultRewardButton = nullptr;
    // On the multiply button's object: shown normal or disabled by ad availability.
    SpriteButton* resultRewardSprite = nullptr;
    PricedButton* basicRewardButton = nullptr;
    std::function<void()> onNextButtonEvent;
    std::vector<RandomObjectsAnimator*> animators;
    engine::Transform* pointer = nullptr;
    float pointerTime = 1.0f;
    engine::Ease easeType = engine::Ease::InOutSine;
    ScriptableEvent* rvCompletedEvent = nullptr;

    // The dial's bands from the middle outwards; the last reaches past the pointer's swing to the dial's
    // edge, so its label sits inside the dial. The dial's labels are built from this table.
    static std::span<const MultiplierZone> Zones();
    // The multiplier of a pointer angle in degrees (any range; 180 or more reads as negative). A band's
    // inner edge belongs to it, its outer edge to the next band in.
    static int MultiplierForAngle(float degrees);

    void SetBasicReward(int value);
    void OnMultiplyRewardButtonClick();
    void OnNextButtonClick();

    int CurrentMultiplier() const;
    int catchedMultiplier() const { return _catchedMultiplier; }
    bool busy() const { return _isBusy; }
    bool swinging() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void CheckAds(float elapsed);
    void UpdateMultiplyButton();
    void StopPointer();

    int _prevMultiplier = -1;
    bool _isBusy = false;
    float _updateRVButtonTimer = 0.0f;
    int _catchedMultiplier = 2;
};

} // namespace Talvik
