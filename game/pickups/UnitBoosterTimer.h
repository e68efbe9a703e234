#pragma once
// One booster's timer icon on the match screen: pops in when its booster starts, bounces when the same
// booster is collected again, empties its radial fill over the booster's duration and shrinks away when
// it ends, then tells its owner (which gives its screen slot back).
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/pickups/PowerupType.h"

#include <functional>
#include <string>

namespace Talvik::PondRush {

class RadialFillImage;

class UnitBoosterTimer : public engine::Component {
public:
    using EndCallback = std::function<void(PowerupType)>;

    PowerupType powerupType = PowerupType::Speed;
    RadialFillImage* timerImage = nullptr;
    // Seconds the pop-in and the disappearance take.
    float appearTime = 0.25f;
    // The bounce on a repeated booster: up to this scale and back, each half in bounceTime seconds.
    float bounceScale = 1.15f;
    float bounceTime = 0.125f;
    // The image's text while counting: {0} is the whole seconds left, rounded up.
    std::string secondsFormat = "{0}";

    void StartTimer(float t, EndCallback endTimerCallback);
    void StopTimer();
    PowerupType GetPowerupType() const { return powerupType; }

    float totalTime() const { return _totalTime; }
    float currentTime() const { return _currentTime; }
    // Shrinking away: still on (and still in its slot) until the fade ends.
    bool disappearing() const { return _disappearing; }
    float opacity() const { return _opacity; }

protected:
    void OnFrame() override;
    void OnDisable() override { KillTweens(); }

private:
    void KillTweens();
    void SetScale(float s);
    void SetOpacity(float o);
    void Finish();
    void ShowTime();

    float _totalTime = 0.0f;
    float _currentTime = 0.0f;
    float _opacity = 1.0f;
    bool _disappearing = false;
    // The whole seconds last written to the text of _shownOn (-1: none since the last start).
    int _shownSeconds = -1;
    const RadialFillImage* _shownOn = nullptr;
    EndCallback _endTimerCallback;
    engine::Tween _scaleTween;
    engine::Tween _opacityTween;
};

} // namespace Talvik::PondRush
