/*
 * Turns named triggers into a linear fade: SetTrigger picks start, end and length, OnFrame
 * advances the time, and Apply writes the blended opacity to the plate.
 */
#include "game/ui/PlateFadeAnimator.h"

#include "engine/core/Time.h"
#include "engine/render/TextLabel.h"

#include <algorithm>

namespace Talvik {

void PlateFadeAnimator::SetTrigger(const std::string& name) {
    if (name == "Appear") {
        _from = 0.0f;
        _to = shownAlpha;
        _length = appearTime;
    } else if (name == "Disappear") {
        // Starts from the present opacity, so interrupting a half-done appearance causes no jump.
        _from = _alpha;
        _to = 0.0f;
        _length = disappearTime;
    } else {
        return;
    }
    _elapsed = 0.0f;
    Apply();
}

void PlateFadeAnimator::OnFrame() {
    if (_elapsed >= _length) return;
    _elapsed += time().deltaTime;
    Apply();
}

void PlateFadeAnimator::Apply() {
    // A zero length must not be divided by; it jumps straight to the end value.
    const float t = _length > 0.0f ? std::clamp(_elapsed / _length, 0.0f, 1.0f) : 1.0f;
    _alpha = _from + (_to - _from) * t;
    if (plate != nullptr) plate->backColor.w = _alpha;
}

} // namespace Talvik
