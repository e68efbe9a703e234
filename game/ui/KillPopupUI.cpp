/*
 * Runs the pop-up through its phases on one timer: Show starts the wait, its end calls StartHide,
 * and a second wait switches the object off. With the default hideDelay of 1, that is 2 seconds
 * after Show.
 */
#include "game/ui/KillPopupUI.h"

#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/TimerBehaviour.h"
#include "game/ui/ScreenText.h"

#include <algorithm>

namespace Talvik::PondRush {

void KillPopupUI::Show(const std::string& unitName, const glm::vec4& nickColor) {
    // Cancels a hide or switch-off left pending by an earlier Show.
    if (timer != nullptr) timer->StopTimer();
    gameObject().SetActive(true);
    if (nameLabel != nullptr) {
        nameLabel->text = unitName;
        nameLabel->color = nickColor;
    }
    _phase = Phase::Shown;
    // Old tweens must go before opacity and scale are reset, or they would overwrite the new
    // values.
    KillTweens();
    SetOpacity(1.0f);
    if (appearDuration > 0.0f) {
        transform().SetLocalScale(appearScale);
        engine::tweens::Scale(transform(), 1.0f, appearDuration).SetEase(engine::Ease::OutBack);
    } else {
        transform().SetLocalScale(1.0f);
    }
    if (timer != nullptr) timer->StartTimer(hideDelay, [this] { StartHide(); });
}

void KillPopupUI::StartHide() {
    _phase = Phase::Hiding;
    KillTweens();
    // The growth may have been cut off midway, for example when appearDuration exceeds hideDelay.
    transform().SetLocalScale(1.0f);
    world()
        .Get<engine::TweenManager>()
        .To([this] { return _opacity; }, [this](float o) { SetOpacity(o); }, 0.0f, std::max(hideDelay, 0.0f))
        .SetEase(engine::Ease::Linear)
        .SetTarget(this)
        .SetLink(Life());
    // The switch-off is timed separately from the fade, though both last hideDelay.
    if (timer != nullptr)
        timer->StartTimer(hideDelay, [this] {
            _phase = Phase::Hidden;
            gameObject().SetActive(false);
        });
}

// The growth is found by the transform, the fade by the target set in StartHide.
void KillPopupUI::KillTweens() {
    engine::tweens::KillTweens(transform());
    if (auto* tweens = world().Find<engine::TweenManager>()) tweens->KillTweensOf(this);
}

void KillPopupUI::SetOpacity(float opacity) {
    _opacity = opacity;
    for (ScreenText* text : texts)
        if (text != nullptr) {
            text->opacity = opacity;
            text->Apply();
        }
}

} // namespace Talvik::PondRush
