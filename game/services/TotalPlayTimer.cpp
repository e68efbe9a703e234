/*
 * Adds up fixed time steps and posts whenever the whole minute differs from the last one posted.
 * OnStart has to restore both numbers first: until _loaded is set, neither counting nor saving
 * happens.
 */
#include "game/services/TotalPlayTimer.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Rounding.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/services/AnalyticsManager.h"

#include <cmath>

namespace Talvik::Utils {

void TotalPlayTimer::OnStart() {
    if (store == nullptr) {
        engine::Log::Error("TotalPlayTimer: no store wired; play time is not counted");
    } else {
        const float stored = store->GetFloat(kTotalPlaytimeKey, 0.0f);
        // A damaged value starts the count afresh rather than poisoning every later minute.
        _totalPlayTime = std::isfinite(stored) && stored >= 0.0f ? stored : 0.0;
        _lastPostedMinute = store->GetInt(kLastPostedMinuteKey, 0);
        _loaded = true;
    }
    engine::Log::Info("TotalPlaytime = " + engine::FloatToString(static_cast<float>(_totalPlayTime)));
    // Only a root object is marked to survive scene loads here; a child is left to its parent.
    if (gameObject().transform().parent() == nullptr) world().DontDestroyOnLoad(gameObject());
}

void TotalPlayTimer::OnPhysics() {
    if (!_loaded) return;
    _totalPlayTime += time().fixedDeltaTime;
    // Truncated to whole seconds, then to minutes: 125.4 s gives 125 / 60 = 2. After a restart at
    // that total the restored minute is also 2, so it is not posted twice.
    const int minutes = engine::TruncateToInt(_totalPlayTime) / 60;
    if (minutes == _lastPostedMinute) return;
    _lastPostedMinute = minutes;
    engine::Log::Info(engine::Format("===TOTAL_PLAY_TIMER POST: {0} {1}",
                                     {minutes, engine::FloatToString(static_cast<float>(_totalPlayTime))}));
    AnalyticsManager::OnPlaytimeUpdate(minutes);
    Save();
}

void TotalPlayTimer::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void TotalPlayTimer::OnApplicationQuit() { Save(); }

void TotalPlayTimer::Save() {
    // _loaded also implies that a store was wired at start, and it keeps an early pause from
    // overwriting the saved totals with zeros.
    if (!_loaded) return;
    store->SetFloat(kTotalPlaytimeKey, static_cast<float>(_totalPlayTime));
    store->SetInt(kLastPostedMinuteKey, _lastPostedMinute);
    store->Save();
}

} // namespace Talvik::Utils
