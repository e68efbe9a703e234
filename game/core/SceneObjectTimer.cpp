/*
 * Counts down by each frame's delta and calls back once when the time runs out. StartTimer stores
 * the length and callback, and Restart reloads the countdown from them, so a timer can run again
 * without being given either.
 */
#include "game/core/SceneObjectTimer.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"

#include <utility>

namespace Talvik {

SceneObjectTimer& SceneObjectTimer::CreateTimer(engine::World& world, const std::string& objectName, float time,
                                                std::function<void()> endTimerCallback) {
    engine::GameObject& holder = world.CreateObject(objectName + "_Timer");
    auto& timer = holder.AddComponent<SceneObjectTimer>();
    timer.StartTimer(time, std::move(endTimerCallback));
    return timer;
}

SceneObjectTimer& SceneObjectTimer::RestartTimer(engine::World& world, engine::WeakRef<SceneObjectTimer>& timer,
                                                 const std::string& objectName, float time,
                                                 std::function<void()> endTimerCallback) {
    // The time and callback passed in are dropped here: a live timer made for 2 s restarts at 2 s
    // even when 5 is passed.
    if (SceneObjectTimer* existing = timer.Get()) {
        existing->Restart();
        return *existing;
    }
    SceneObjectTimer& created = CreateTimer(world, objectName, time, std::move(endTimerCallback));
    timer.Reset(&created);
    return created;
}

void SceneObjectTimer::StartTimer(float time, std::function<void()> endTimerCallback) {
    _endTimerCallback = std::move(endTimerCallback);
    // Set before Restart, which copies it into the countdown.
    _time = time;
    Restart();
}

void SceneObjectTimer::Restart() {
    _currentTime = _time;
    _armed = true;
}

void SceneObjectTimer::OnFrame() {
    if (!_armed || _currentTime < 0.0f) return;
    _currentTime -= time().deltaTime;
    if (_currentTime > 0.0f) return;
    // Disarmed before the callback runs, since a Restart inside it arms the timer again and
    // clearing the flag afterwards would cancel that.
    _armed = false;
    // Copied: the callback may restart this timer with another one.
    std::function<void()> callback = _endTimerCallback;
    if (callback) callback();
}

} // namespace Talvik
