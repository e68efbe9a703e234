/*
 * Counts down on the frame tick, with the component's enabled flag doubling as the running state,
 * so starting and stopping switch both.
 */
#include "game/core/TimerBehaviour.h"

#include "engine/core/Time.h"

#include <utility>

namespace Talvik {

void TimerBehaviour::StartTimer(float time, std::function<void()> callback) {
    _callback = std::move(callback);
    _currentTime = time;
    SetEnabled(true);
}

void TimerBehaviour::StopTimer() {
    _currentTime = 0.0f;
    _callback = nullptr;
    SetEnabled(false);
}

void TimerBehaviour::OnFrame() {
    if (_currentTime < 0.0f) return;
    _currentTime -= time().deltaTime;
    if (_currentTime > 0.0f) return;
    // Moved out first: a StartTimer inside the callback replaces _callback, which must not be the
    // function still running.
    std::function<void()> callback = std::move(_callback);
    _callback = nullptr;
    _currentTime = 0.0f;
    SetEnabled(false);
    if (callback) callback();
}

} // namespace Talvik
