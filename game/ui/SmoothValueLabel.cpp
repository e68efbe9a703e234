/*
 * SetValue either draws a number at once or starts a countdown in _currentTime, which OnFrame runs
 * down while blending towards _targetValue. The listener is called from Redraw, so it hears of
 * redrawn values, not of every frame.
 */
#include "game/ui/SmoothValueLabel.h"

#include "engine/core/Format.h"
#include "engine/core/Rounding.h"
#include "engine/core/Time.h"
#include "engine/ui/UiText.h"
#include "engine/scene/GameObject.h"

namespace Talvik {

void SmoothValueLabel::SetValue(float v, bool animate) {
    if (!animate || smoothTime <= 0.0f) {
        _currentTime = 0.0f;
        _currentValue = v;
        _targetValue = v;
        Redraw();
        return;
    }
    _currentTime = smoothTime;
    // Starting from the value reached so far keeps a retarget in mid-count from jumping.
    _startValue = _currentValue;
    _targetValue = v;
}

void SmoothValueLabel::OnFrame() {
    if (_currentTime <= 0.0f) return;
    _currentTime -= time().deltaTime;
    if (_currentTime <= 0.0f) {
        _currentTime = 0.0f;
        _currentValue = _targetValue;
        // Drawn even if the rounded number is unchanged, so the listener gets the exact target.
        Redraw();
        return;
    }
    // With smoothTime 0.5 and 0.2 left, t is 0.6: a count from 0 to 10 stands at 6.
    const float t = (smoothTime - _currentTime) / smoothTime;
    _currentValue = _startValue + (_targetValue - _startValue) * t;
    if (!_drawn || engine::RoundHalfEven(_currentValue) != _shown) Redraw();
}

void SmoothValueLabel::Redraw() {
    const long long n = engine::RoundHalfEven(_currentValue);
    _shown = n;
    _drawn = true;
    _text = formatString.empty() ? std::to_string(n) : engine::Format(formatString, {n});
    if (_label == nullptr) _label = gameObject().GetComponent<engine::UiText>();
    if (_label != nullptr) _label->text = _text;
    if (_listener != nullptr) _listener->OnValueChanged(_currentValue);
}

} // namespace Talvik
