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
    // The back-ends, the level clock and the last ad of one game session. The static front below
    // forwards to the bound instance (the session binds its own), or to a spare one when none is bound.
    class Service {
    public:
        void Initialize(const AnalyticsBackends& backends, const engine::Clock& clock, engine::KeyValueStore& store);
        void Shutdown();
        bool initialized() const { return _clock != nullptr; }

        void OnGameStart();
        void OnMainMenuShow();
        void OnSkinsScreenShow();
        void OnSkinSet(int skinId);
        void OnLevelStart(const PlayerData& playerData);
        void OnLevelStart(const engine::World& world, const PlayerData& playerData);
        void OnLevelTimeMeasured(double seconds);
        void OnLevelComplete(const PlayerData& playerData, int place);
        void OnLevelFailed(const PlayerData& playerData, int place, bool killedByTail);
        void OnUpgrade(PlayerParameterType type, int upgradeLevel, int upgradePrice, int totalOperationsCount);
        void OnUpgrdadeForRV(PlayerParameterType type, int upgradeLevel);
        void SoftSpend(const std::string& itemType, const std::string& itemName, int amount, int totalSoftSpentCount);
        void SoftGained(const std::string& source, int amount, int totalSoftGainedCount);
        void OnAdsReward(const std::string& itemType, const std::string& itemName, int amount);
        void OnAdsStarted(const AdInfo& adInfo, bool result);
        void OnAdsComplete(const AdInfo& adInfo, bool result);
        void OnAdsViewed(int totalCount);
        void OnPlaytimeUpdate(int playtimeMinutes);

        float levelStartTime() const { return static_cast<float>(_timeInSeconds); }
        int levelTime() const { return _levelTime; }
        const std::string& lastAdInfo() const { return _lastAdInfo; }
        bool paramReporterReady() const { return _param.initialized(); }

    private:
        void StartLevel(double now, const PlayerData& playerData);
        void TakeLevelTime();
        void AttributionOnGameStart();

        const engine::Clock* _clock = nullptr;
        engine::KeyValueStore* _store = nullptr;
        IAttributionAnalytics* _attribution = nullptr;
        ProgressionEventsReporter _progression;
        JsonEventsReporter _json;
        ParamEventsReporter _param;
        SocialEventsReporter _social;
        double _timeInSeconds = 0.0;
        int _levelTime = 0;
        double _measuredLevelTime = 0.0;
        bool _levelTimeMeasured = false;
        std::string _lastAdInfo;
    };

    // The instance the front forwards to; null goes back to the spare one.
    static void Bind(Service* service);
    static Service& Current();

    // Once at launch. The clock gives match durations and the day number; the store keeps the
    // first-launch day. Back-ends, clock and store must outlive the run (or the next Shutdown).
    static void Initialize(const AnalyticsBackends& backends, const engine::Clock& clock, engine::KeyValueStore& store) {
        Current().Initialize(backends, clock, store);
    }
    // Forgets the back-ends (tests, and the end of the program).
    static void Shutdown() { Current().Shutdown(); }
    static bool initialized() { return Current().initialized(); }

    static void OnGameStart() { Current().OnGameStart(); }
    static void OnMainMenuShow() { Current().OnMainMenuShow(); }
    static void OnSkinsScreenShow() { Current().OnSkinsScreenShow(); }
    static void OnSkinSet(int skinId) { Current().OnSkinSet(skinId); }
    // The match starts: its start time comes from the configured clock.
    static void OnLevelStart(const PlayerData& playerData) { Current().OnLevelStart(playerData); }
    // Same, with the time from the world's clock (for callers that run before Initialize).
    static void OnLevelStart(const engine::World& world, const PlayerData& playerData) {
        Current().OnLevelStart(world, playerData);
    }
    // The match that started last ended after this many seconds of game time; its report uses this
    // rather than the real clock, which a headless run hardly moves.
    static void OnLevelTimeMeasured(double seconds) { Current().OnLevelTimeMeasured(seconds); }
    // A win (places 1 to 3), before the win is added to the profile.
    static void OnLevelComplete(const PlayerData& playerData, int place) { Current().OnLevelComplete(playerData, place); }
    // A loss, after it was recorded.
    static void OnLevelFailed(const PlayerData& playerData, int place, bool killedByTail) {
        Current().OnLevelFailed(playerData, place, killedByTail);
    }
    static void OnUpgrade(PlayerParameterType type, int upgradeLevel, int upgradePrice, int totalOperationsCount) {
        Current().OnUpgrade(type, upgradeLevel, upgradePrice, totalOperationsCount);
    }
    static void OnUpgrdadeForRV(PlayerParameterType type, int upgradeLevel) { Current().OnUpgrdadeForRV(type, upgradeLevel); }
    static void SoftSpend(const std::string& itemType, const std::string& itemName, int amount, int totalSoftSpentCount) {
        Current().SoftSpend(itemType, itemName, amount, totalSoftSpentCount);
    }
    static void SoftGained(const std::string& source, int amount, int totalSoftGainedCount) {
        Current().SoftGained(source, amount, totalSoftGainedCount);
    }
    static void OnAdsReward(const std::string& itemType, const std::string& itemName, int amount) {
        Current().OnAdsReward(itemType, itemName, amount);
    }
    static void OnAdsStarted(const AdInfo& adInfo, bool result) { Current().OnAdsStarted(adInfo, result); }
    static void OnAdsComplete(const AdInfo& adInfo, bool result) { Current().OnAdsComplete(adInfo, result); }
    static void OnAdsViewed(int totalCount) { Current().OnAdsViewed(totalCount); }
    static void OnPlaytimeUpdate(int playtimeMinutes) { Current().OnPlaytimeUpdate(playtimeMinutes); }

    static std::string UpgradeItemType(PlayerParameterType type);

    // Real time at the start of the last match, and the last finished match's whole seconds.
    static float levelStartTime() { return Current().levelStartTime(); }
    static int levelTime() { return Current().levelTime(); }
    static const std::string& lastAdInfo() { return Current().lastAdInfo(); }
    static bool paramReporterReady() { return Current().paramReporterReady(); }
};

} // namespace Talvik::Utils

namespace Talvik {
using Utils::AnalyticsManager;
}
