#include "game/ui/ScalePopAnimator.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "game/ui/Easing.h"

#include <algorithm>
#include <cmath>

namespace Talvik {

void ScalePopAnimator::SetTrigger(const std::string& name) {
    if (name == "Appear")
        _clip = Clip::Appear;
    else if (name == "Disappear")
        _clip = Clip::Disappear;
    else if (name == "Bounce" || name == "appear")
        _clip = Clip::Bounce;
    else
        return;
    _elapsed = 0.0f;
    Apply();
}

void ScalePopAnimator::OnFrame() {
    if (_clip == Clip::None) return;
    _elapsed += time().deltaTime;
    Apply();
}

void ScalePopAnimator::Apply() {
    namespace E = PondRush::Easing;
    auto progress = [this](float length) { return length > 0.0f ? std::clamp(_elapsed / length, 0.0f, 1.0f) : 1.0f; };
    float scale = 1.0f;
    float t = 1.0f;
    switch (_clip) {
    case Clip::Appear:
        t = progress(appearTime);
        scale = E::OutBack(t);
        break;
    case Clip::Disappear:
        t = progress(disappearTime);
        scale = 1.0f - E::InBack(t);
        break;
    case Clip::Bounce:
        t = progress(bounceTime);
        // Up and back down: a half sine over the pulse.
        scale = 1.0f + (bounceScale - 1.0f) * std::sin(t * 3.14159265f);
        break;
    case Clip::None:
        return;
    }
    transform().SetLocalScale(std::max(scale, 0.0f));
    if (t >= 1.0f) _clip = Clip::None;
}

} // namespace Talvik
