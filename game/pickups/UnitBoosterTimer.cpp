#include "game/pickups/UnitBoosterTimer.h"

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "game/pickups/RadialFillImage.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Talvik::PondRush {

using engine::Ease;

namespace {

// Each step starts from the value it finds, which is where the step before it (or the caller) left it.
// The accessors go to the tween as they are (they hold only `this`), so they fit the tween's own
// storage instead of a function wrapped in a function.
template <class Get, class Set>
engine::Tween FloatTween(engine::TweenManager& tweens, float to, float seconds, Ease ease, Get get, Set set) {
    return tweens.To(get, set, to, seconds).SetEase(ease);
}

} // namespace

void UnitBoosterTimer::StartTimer(float t, EndCallback endTimerCallback) {
    _endTimerCallback = std::move(endTimerCallback);
    KillTweens();
    _totalTime = t;
    _currentTime = t;
    _disappearing = false;
    _shownSeconds = -1;
    engine::TweenManager& tweens = world().Get<engine::TweenManager>();
    auto getScale = [this] { return transform().localScale().x; };
    auto setScale = [this](float s) { SetScale(s); };
    auto getOpacity = [this] { return _opacity; };
    auto setOpacity = [this](float o) { SetOpacity(o); };
    if (gameObject().activeSelf()) {
        _scaleTween = tweens.CreateSequence()
                          .Append(FloatTween(tweens, bounceScale, bounceTime, Ease::InSine, getScale, setScale))
                          .Append(FloatTween(tweens, 1.0f, bounceTime, Ease::OutSine, getScale, setScale));
        // Caught in its disappearance, the icon comes back to full opacity as it bounces.
        if (_opacity < 1.0f)
            _opacityTween = FloatTween(tweens, 1.0f, 2.0f * bounceTime, Ease::OutSine, getOpacity, setOpacity);
    } else {
        SetScale(0.0f);
        SetOpacity(0.0f);
        gameObject().SetActive(true);
        _scaleTween = FloatTween(tweens, 1.0f, appearTime, Ease::OutBack, getScale, setScale);
        _opacityTween = FloatTween(tweens, 1.0f, appearTime, Ease::OutSine, getOpacity, setOpacity);
    }
    _scaleTween.SetLink(Life());
    _opacityTween.SetLink(Life());
    ShowTime();
}

void UnitBoosterTimer::StopTimer() {
    _currentTime = 0.0f;
    // A second stop (the match ending during the fade) lets the running fade finish.
    if (_disappearing && _opacityTween.IsActive()) return;
    KillTweens();
    _disappearing = true;
    SetScale(1.0f);
    SetOpacity(1.0f);
    engine::TweenManager& tweens = world().Get<engine::TweenManager>();
    _scaleTween = FloatTween(
                      tweens, 0.0f, appearTime, Ease::InBack, [this] { return transform().localScale().x; },
                      [this](float s) { SetScale(s); })
                      .SetLink(Life());
    _opacityTween = FloatTween(
                        tweens, 0.0f, appearTime, Ease::InSine, [this] { return _opacity; },
                        [this](float o) { SetOpacity(o); })
                        .SetLink(Life())
                        .OnComplete([this] { Finish(); });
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
}

void UnitBoosterTimer::ShowTime() {
    if (timerImage == nullptr) return;
    const float left = std::max(_currentTime, 0.0f);
    timerImage->fillAmount = _totalTime > 0.0f ? left / _totalTime : 0.0f;
    // Rounded up, less a millisecond, so that float drift in the count does not show a second too many.
    const int seconds = static_cast<int>(std::ceil(std::max(left - 1e-3f, 0.0f)));
    // The text changes once a second: formatted only then, not on every frame.
    if (seconds == _shownSeconds && timerImage == _shownOn) return;
    _shownSeconds = seconds;
    _shownOn = timerImage;
    timerImage->text = engine::Format(secondsFormat, {seconds});
}

void UnitBoosterTimer::KillTweens() {
    _scaleTween.Kill();
    _opacityTween.Kill();
}

void UnitBoosterTimer::SetScale(float s) { transform().SetLocalScale(s); }

void UnitBoosterTimer::SetOpacity(float o) {
    _opacity = o;
    if (timerImage != nullptr) timerImage->opacity = o;
}

} // namespace Talvik::PondRush
