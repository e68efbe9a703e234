#include "game/pickups/UnitBoosterTimer.h"

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/pickups/RadialFillImage.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Talvik::PondRush {

using Animations::Ease;

void UnitBoosterTimer::Tween::Start(float fromValue, float toValue, float seconds, Ease e, std::function<void()> done) {
    active = true;
    from = fromValue;
    to = toValue;
    duration = seconds;
    elapsed = 0.0f;
    ease = e;
    onComplete = std::move(done);
}

float UnitBoosterTimer::Tween::Step(float dt) {
    elapsed += dt;
    const float k = duration > 0.0f ? std::min(elapsed / duration, 1.0f) : 1.0f;
    const float value = from + (to - from) * Animations::EaseValue(ease, k);
    if (k >= 1.0f) {
        active = false;
        const float leftover = elapsed - duration;
        // Moved out first: the callback may start a new tween on this one.
        if (auto done = std::move(onComplete)) {
            onComplete = nullptr;
            done();
            // A tween chained on by the callback gets the rest of this frame, so sequences keep their length.
            if (active && leftover > 0.0f) return Step(leftover);
        }
    }
    return value;
}

void UnitBoosterTimer::StartTimer(float t, EndCallback endTimerCallback) {
    _endTimerCallback = std::move(endTimerCallback);
    KillTweens();
    _totalTime = t;
    _currentTime = t;
    _disappearing = false;
    if (gameObject().activeSelf()) {
        const float start = transform().localScale().x;
        _scaleTween.Start(start, bounceScale, bounceTime, Ease::InSine, [this] {
            _scaleTween.Start(bounceScale, 1.0f, bounceTime, Ease::OutSine);
        });
        // Caught in its disappearance, the icon comes back to full opacity as it bounces.
        if (_opacity < 1.0f) _opacityTween.Start(_opacity, 1.0f, 2.0f * bounceTime, Ease::OutSine);
    } else {
        SetScale(0.0f);
        SetOpacity(0.0f);
        gameObject().SetActive(true);
        _scaleTween.Start(0.0f, 1.0f, appearTime, Ease::OutBack);
        _opacityTween.Start(0.0f, 1.0f, appearTime, Ease::OutSine);
    }
    ShowTime();
}

void UnitBoosterTimer::StopTimer() {
    _currentTime = 0.0f;
    // A second stop (the match ending during the fade) lets the running fade finish.
    if (_disappearing && _opacityTween.active) return;
    KillTweens();
    _disappearing = true;
    SetScale(1.0f);
    SetOpacity(1.0f);
    _scaleTween.Start(1.0f, 0.0f, appearTime, Ease::InBack);
    _opacityTween.Start(1.0f, 0.0f, appearTime, Ease::InSine, [this] { Finish(); });
}

void UnitBoosterTimer::Finish() {
    _disappearing = false;
    gameObject().SetActive(false);
    if (_endTimerCallback) _endTimerCallback(powerupType);
}

void UnitBoosterTimer::OnFrame() {
    const float dt = time().deltaTime;
    if (_currentTime > 0.0f) {
        _currentTime -= dt;
        if (_currentTime <= 0.0f) StopTimer();
        ShowTime();
    }
    if (_scaleTween.active) SetScale(_scaleTween.Step(dt));
    if (_opacityTween.active) SetOpacity(_opacityTween.Step(dt));
}

void UnitBoosterTimer::ShowTime() {
    if (timerImage == nullptr) return;
    const float left = std::max(_currentTime, 0.0f);
    timerImage->fillAmount = _totalTime > 0.0f ? left / _totalTime : 0.0f;
    // Rounded up, less a millisecond, so that float drift in the count does not show a second too many.
    timerImage->text = engine::Format(secondsFormat, {static_cast<int>(std::ceil(std::max(left - 1e-3f, 0.0f)))});
}

void UnitBoosterTimer::KillTweens() {
    _scaleTween = Tween{};
    _opacityTween = Tween{};
}

void UnitBoosterTimer::SetScale(float s) { transform().SetLocalScale(s); }

void UnitBoosterTimer::SetOpacity(float o) {
    _opacity = o;
    if (timerImage != nullptr) timerImage->opacity = o;
}

} // namespace Talvik::PondRush
