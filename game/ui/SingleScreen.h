#pragma once
// Base of every full screen of the game scene. A screen is hidden (after Init), shown, hiding (a hide
// with a delay under way: still visible while its exit animation plays) and hidden again.
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"
#include "game/ui/ScreenType.h"

namespace engine {
class GameObject;
}

namespace Talvik {

class PlayerData;
class SceneObjectTimer;

class SingleScreen : public engine::Component {
public:
    PlayerData* playerData = nullptr;
    // Seconds the screen stays visible after a hide starts; 0 hides at once.
    float hideDelay = 0.0f;
    // Shown and hidden together with the screen (a backdrop outside the screen's own object).
    engine::GameObject* connectedObject = nullptr;
    // Esc or a controller's back button on this screen steps back through the history.
    bool backNavigation = false;

    virtual ScreenType GetScreenType() const = 0;
    // Hides the screen and makes its hide timer.
    virtual void Init();
    virtual void Show();
    virtual void StartHide();
    virtual void Hide();

    bool IsBusy() const { return _busy; }
    void SetBusy(bool value) { _busy = value; }
    bool HideDelayIsActive() const { return _hideDelayIsActive; }
    // What action buttons check: a click is ignored while either holds.
    bool IgnoresClicks() const { return _hideDelayIsActive || _busy; }

private:
    engine::WeakRef<SceneObjectTimer> _hideTimer;
    bool _hideDelayIsActive = false;
    bool _busy = false;
};

} // namespace Talvik
