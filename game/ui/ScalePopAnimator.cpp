/*
 * Maps a trigger name to one scale tween on the object's own transform. Unknown names return
 * before the running clip is killed, so they disturb nothing; OnDestroy ends the tween together
 * with its target.
 */
#include "game/ui/ScalePopAnimator.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace Talvik {

void ScalePopAnimator::SetTrigger(const std::string& name) {
    engine::Transform& t = transform();
    const bool appear = name == "Appear" || name == "appear";
    if (!appear && name != "Disappear" && name != "Bounce") return;
    // A new clip replaces the one playing, from where it is.
    engine::tweens::KillTweens(t);
    if (replaces != nullptr) replaces->SetActive(!appear);
    if (appear) {
        t.SetLocalScale(0.0f);
        engine::tweens::Scale(t, 1.0f, appearTime).SetEase(engine::Ease::OutBack);
    } else if (name == "Disappear") {
        engine::tweens::Scale(t, 0.0f, disappearTime).SetEase(engine::Ease::InBack);
    } else {
        t.SetLocalScale(1.0f);
        // Two yoyo loops of half the time each: with 0.25 seconds, 0.125 up to bounceScale and
        // 0.125 back to 1.
        engine::tweens::Scale(t, bounceScale, 0.5f * bounceTime)
            .SetEase(engine::Ease::OutQuad)
            .SetLoops(2, engine::LoopType::Yoyo);
    }
}

void ScalePopAnimator::OnDestroy() { engine::tweens::KillTweens(transform()); }

} // namespace Talvik
