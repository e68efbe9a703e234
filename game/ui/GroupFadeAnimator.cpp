#include "game/ui/GroupFadeAnimator.h"

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace Talvik {

void GroupFadeAnimator::SetTrigger(const std::string& name) {
    if (name == "Appear") {
        _from = 0.0f;
        _to = 1.0f;
        _length = appearTime;
    } else if (name == "Disappear") {
        _from = _alpha;
        _to = 0.0f;
        _length = disappearTime;
    } else {
        return;
    }
    _elapsed = 0.0f;
    Apply();
}

void GroupFadeAnimator::OnFrame() {
    if (_elapsed >= _length) return;
    _elapsed += time().deltaTime;
    Apply();
}

void GroupFadeAnimator::Apply() {
    const float t = _length > 0.0f ? std::clamp(_elapsed / _length, 0.0f, 1.0f) : 1.0f;
    _alpha = _from + (_to - _from) * t;
    if (group != nullptr) group->alpha = _alpha;
}

} // namespace Talvik
