#pragma once
// One booster's timer icon on the match screen: pops in when its booster starts, bounces when the same
// booster is collected again, empties its radial fill over the booster's duration and shrinks away when
// it ends, then tells its owner (which gives its screen slot back).
#include "engine/scene/Component.h"
#include "game/look/Easing.h"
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
    struct Tween {
        bool active = false;
        float from = 0.0f, to = 0.0f, duration = 0.0f, elapsed = 0.0f;
        Animations::Ease ease = Animations::Ease::Linear;
        // Runs once, when the tween reaches its end.
        std::function<void()> onComplete;

        void Start(float fromValue, float toValue, float seconds, Animations::Ease e, std::function<void()> done = {});
        // Advances and returns the value; runs onComplete at the end.
        float Step(float dt);
    };

    void KillTweens();
    void SetScale(float s);
    void SetOpacity(float o);
    void Finish();
    void ShowTime();

    float _totalTime = 0.0f;
    float _currentTime = 0.0f;
    float _opacity = 1.0f;
    bool _disappearing = false;
    EndCallback _endTimerCallback;
    Tween _scaleTween;
    Tween _opacityTween;
};

} // namespace Talvik::PondRush
