#include "game/ui/KillPopupUI.h"

#include "engine/core/Time.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/TimerBehaviour.h"
#include "game/ui/Easing.h"
#include "game/ui/ScreenText.h"

#include <algorithm>

namespace Talvik::PondRush {

void KillPopupUI::Show(const std::string& unitName, const glm::vec4& nickColor) {
    if (timer != nullptr) timer->StopTimer();
    gameObject().SetActive(true);
    if (nameLabel != nullptr) {
        nameLabel->text = unitName;
        nameLabel->color = nickColor;
    }
    _phase = Phase::Shown;
    _elapsed = 0.0f;
    transform().SetLocalScale(appearDuration > 0.0f ? appearScale : 1.0f);
    SetOpacity(1.0f);
    if (timer != nullptr) timer->StartTimer(hideDelay, [this] { StartHide(); });
}

void KillPopupUI::StartHide() {
    _phase = Phase::Hiding;
    _elapsed = 0.0f;
    transform().SetLocalScale(1.0f);
    if (timer != nullptr)
        timer->StartTimer(hideDelay, [this] {
            _phase = Phase::Hidden;
            gameObject().SetActive(false);
        });
}

void KillPopupUI::OnFrame() {
    _elapsed += time().deltaTime;
    if (_phase == Phase::Shown && appearDuration > 0.0f) {
        const float k = std::min(_elapsed / appearDuration, 1.0f);
        transform().SetLocalScale(appearScale + (1.0f - appearScale) * Easing::OutBack(k));
    } else if (_phase == Phase::Hiding) {
        SetOpacity(hideDelay > 0.0f ? 1.0f - std::min(_elapsed / hideDelay, 1.0f) : 0.0f);
    }
}

void KillPopupUI::SetOpacity(float opacity) {
    for (ScreenText* text : texts)
        if (text != nullptr) {
            text->opacity = opacity;
            text->Apply();
        }
}

} // namespace Talvik::PondRush
