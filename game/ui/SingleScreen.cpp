#include "game/ui/SingleScreen.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/SceneObjectTimer.h"

namespace Talvik {

void SingleScreen::Init() {
    Hide();
    if (hideDelay <= 0.0f || _hideTimer) return;
    engine::WeakRef<SingleScreen> self(this);
    // The timer counts from its creation; it only hides a screen whose delayed hide is under way, so
    // its first run (before any StartHide) cannot hide a screen that was shown in the meantime.
    SceneObjectTimer* timer = &SceneObjectTimer::CreateTimer(world(), gameObject().name(), hideDelay, [self] {
        if (self && self->_hideDelayIsActive) self->Hide();
    });
    _hideTimer.Reset(timer);
}

void SingleScreen::Show() {
    gameObject().SetActive(true);
    if (connectedObject != nullptr) connectedObject->SetActive(true);
    _busy = false;
}

void SingleScreen::StartHide() {
    SceneObjectTimer* timer = _hideTimer.Get();
    if (timer == nullptr) {
        Hide();
        return;
    }
    timer->Restart();
    _hideDelayIsActive = true;
}

void SingleScreen::Hide() {
    _hideDelayIsActive = false;
    gameObject().SetActive(false);
    if (connectedObject != nullptr) connectedObject->SetActive(false);
}

} // namespace Talvik
