#include "game/look/TweenAnimation.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Talvik::Animations {

void TweenAnimation::OnStart() {
    if (animateOnStart) StartAnimation();
}

void TweenAnimation::OnEnable() {
    if (animateOnEnable) StartAnimation();
}

void TweenAnimation::StartAnimation() {
    // Completing the running tween leaves nothing behind: the restart below sets the scale anyway.
    _running = true;
    SetTicking(true);
    _elapsed = 0.0f;
    transform().SetLocalScale(startScale);
}

glm::vec3 TweenAnimation::CycleValue(int cycle, float progress) const {
    const glm::vec3 step = targetScale - startScale;
    switch (loopType) {
    case LoopType::Restart: break;
    case LoopType::Yoyo:
        if (cycle % 2 == 1) return startScale + step * EaseValue(easeType, 1.0f - progress);
        break;
    case LoopType::Incremental: return startScale + step * (static_cast<float>(cycle) + EaseValue(easeType, progress));
    }
    return startScale + step * EaseValue(easeType, progress);
}

bool TweenAnimation::Finished(float elapsed) const {
    if (duration <= 0.0f) return true;
    if (loops < 0) return false;
    return elapsed >= duration * static_cast<float>(std::max(1, loops));
}

glm::vec3 TweenAnimation::ScaleAt(float elapsed) const {
    if (Finished(elapsed)) return CycleValue(loops < 0 ? 0 : std::max(1, loops) - 1, 1.0f);
    const int cycle = static_cast<int>(std::floor(elapsed / duration));
    const float progress = elapsed / duration - static_cast<float>(cycle);
    return CycleValue(cycle, progress);
}

void TweenAnimation::OnFrame() {
    // Over (or never started): out of the frame ticks until the next StartAnimation.
    if (!_running) {
        SetTicking(false);
        return;
    }
    _elapsed += time().deltaTime;
    transform().SetLocalScale(ScaleAt(_elapsed));
    if (Finished(_elapsed)) {
        _running = false;
        SetTicking(false);
    }
    // An endless restart or yoyo repeats every two cycles: keep the clock small so it stays exact.
    if (_running && loops < 0 && loopType != LoopType::Incremental && _elapsed >= 2.0f * duration)
        _elapsed -= 2.0f * duration * std::floor(_elapsed / (2.0f * duration));
}

} // namespace Talvik::Animations
