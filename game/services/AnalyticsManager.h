#pragma once
// The one front for game events: writes a debug line and fans each report out to the analytics
// back-ends, in a fixed order. Before Initialize (or after Shutdown) it only writes the debug lines,
// so code that reports can run without any back-end.
#include "game/services/AdInfo.h"
#include "game/services/ParamEventsReporter.h"
#include "game/services/JsonEventsReporter.h"
#include "game/services/ProgressionEventsReporter.h"
#include "game/services/SocialEventsReporter.h"

#include "game/profile/PlayerLevelups.h"

#include <string>

namespace engine {
class Clock;
class KeyValueStore;
class World;
} // namespace engine

namespace Talvik {
class PlayerData;
}

namespace Talvik::Utils {

class IAttributionAnalytics;

// Back-ends to fan out to; any of them may be missing. None is owned.
struct AnalyticsBackends {
    IProgressionAnalytics* progression = nullptr;
    IJsonAnalytics* json = nullptr;
    IParamAnalytics* param = nullptr;
    ISocialAnalytics* social = nullptr;
    IAttributionAnalytics* attribution = nullptr;
};

class AnalyticsManager {
public:
    // Once at launch. The clock gives match durations and the day number; the store keeps the
    // first-launch day. Back-ends, clock and store must outlive the run (or the next Shutdown).
    static void Initialize(const AnalyticsBackends& backends, const engine::Clock& clock, engine::KeyValueStore& store);
    // Forgets the back-ends (tests, and the end of the program).
    static void Shutdown();
    static bool initialized() { return _state.clock != nullptr; }

    static void OnGameStart();
    static void OnMainMenuShow();
    static void OnSkinsScreenShow();
    static void OnSkinSet(int skinId);
    // The match starts: its start time comes from the configured clock.
    static void OnLevelStart(const PlayerData& playerData);
    // Same, with the time from the world's clock (for callers that run before Initialize).
    static void OnLevelStart(const engine::World& world, const PlayerData& playerData);
    // The match that started last ended after this many seconds of game time; its report uses this
    // rather than the real clock, which a headless run hardly moves.
    static void OnLevelTimeMeasured(double seconds);
    // A win (places 1 to 3), before the win is added to the profile.
    static void OnLevelComplete(const PlayerData& playerData, int place);
    // A loss, after it was recorded.
    static void OnLevelFailed(const PlayerData& playerData, int place, bool killedByTail);
    static void OnUpgrade(PlayerParameterType type, int upgradeLevel, int upgradePrice, int totalOperationsCount);
    static void OnUpgrdadeForRV(PlayerParameterType type, int upgradeLevel);
    static void SoftSpend(const std::string& itemType, const std::string& itemName, int amount, int totalSoftSpentCount);
    static void SoftGained(const std::string& source, int amount, int totalSoftGainedCount);
    static void OnAdsReward(const std::string& itemType, const std::string& itemName, int amount);
    static void OnAdsStarted(const AdInfo& adInfo, bool result);
    static void OnAdsComplete(const AdInfo& adInfo, bool result);
    static void OnAdsViewed(int totalCount);
    static void OnPlaytimeUpdate(int playtimeMinutes);

    static std::string UpgradeItemType(PlayerParameterType type);

    // Real time at the start of the last match, and the last finished match's whole seconds.
    static float levelStartTime() { return static_cast<float>(_timeInSeconds); }
    static int levelTime() { return _levelTime; }
    static const std::string& lastAdInfo() { return _lastAdInfo; }
    static bool paramReporterReady() { return _state.param.initialized(); }

private:
    struct State {
        const engine::Clock* clock = nullptr;
        engine::KeyValueStore* store = nullptr;
        IAttributionAnalytics* attribution = nullptr;
        ProgressionEventsReporter progression;
        JsonEventsReporter json;
        ParamEventsReporter param;
        SocialEventsReporter social;
    };

    static void DebugLog(const std::string& value);
    static void StartLevel(double now, const PlayerData& playerData);
    static void TakeLevelTime();
    static AnalyticsFields AdFields(const AdInfo& adInfo, bool result);
    static AnalyticsParams AdParams(const AdInfo& adInfo, bool result);
    static void AttributionOnGameStart();

    static State _state;
    static inline double _timeInSeconds = 0.0;
    static inline int _levelTime = 0;
    static inline double _measuredLevelTime = 0.0;
    static inline bool _levelTimeMeasured = false;
    static inline std::string _lastAdInfo;
};

} // namespace Talvik::Utils

namespace Talvik {
using Utils::AnalyticsManager;
}
