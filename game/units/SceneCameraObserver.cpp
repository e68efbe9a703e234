#include "game/units/SceneCameraObserver.h"

#include "engine/core/Log.h"
#include "engine/scene/RequiredRefs.h"
#include "game/core/TimerBehaviour.h"
#include "game/units/SmoothFollow.h"
#include "game/units/SmoothRotate.h"

namespace Talvik::PondRush {

void SceneCameraObserver::OnCreate() {
    engine::CheckRequired(*this, "SceneCameraObserver",
                          {{"camSmoothFollow", camSmoothFollow}, {"onSceneFadeOut", onSceneFadeOut}});
}

void SceneCameraObserver::FocusOnLevel(engine::Transform* level) {
    if (!wired()) return;
    camSmoothFollow->SetTarget(level);
    camSmoothFollow->SetOffset(levelOffset);
    camSmoothFollow->StickToTarget();
}

void SceneCameraObserver::FocusOnPlayer() {
    if (!wired()) return;
    engine::Transform* player = GetPlayer();
    if (player == nullptr) {
        // Dropping the current target would freeze the rig wherever it is: keep it instead.
        engine::Log::Warning("SceneCameraObserver: no player to focus on");
        return;
    }
    camSmoothFollow->SetTarget(player);
    camSmoothFollow->SetOffset(playerOffset);
    camSmoothFollow->SetSmoothTime(focusSmoothTime);
    if (camSmoothRotate != nullptr) camSmoothRotate->SetTargetEulers(playerEulers);
}

void SceneCameraObserver::FollowPlayer() {
    if (wired()) camSmoothFollow->SetSmoothTime(followSmoothTime);
}

void SceneCameraObserver::OnEvent(ScriptableEvent& e) {
    if (&e != onSceneFadeOut) return;
    if (_taken) {
        _switchDeferred = true;
        return;
    }
    if (timer == nullptr) {
        FocusOnPlayer();
        return;
    }
    // The timer may sit on another object and outlive this one, so this stops it when it goes
    // (OnDestroy); the callback then needs to hold only this, which fits the function's own storage.
    _switchPending = true;
    _switchTimer.Reset(timer);
    timer->StartTimer(switchTime, [this] {
        _switchPending = false;
        _switchTimer.Reset();
        FocusOnPlayer();
    });
}

void SceneCameraObserver::OnDestroy() {
    if (!_switchPending) return;
    if (TimerBehaviour* pending = _switchTimer.Get()) pending->StopTimer();
}

void SceneCameraObserver::TakeOver() {
    if (_switchPending) {
        _switchPending = false;
        _switchTimer.Reset();
        if (timer != nullptr) timer->StopTimer();
        FocusOnPlayer();
    }
    _taken = true;
}

void SceneCameraObserver::GiveBack() {
    _taken = false;
    if (!_switchDeferred) return;
    _switchDeferred = false;
    FocusOnPlayer();
}

void SceneCameraObserver::OnEnable() { onSceneFadeOut->Subscribe(this); }

void SceneCameraObserver::OnDisable() { onSceneFadeOut->Unsubscribe(this); }

} // namespace Talvik::PondRush
