#include "game/services/AnalyticsManager.h"

#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Rounding.h"
#include "engine/scene/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/profile/DateTimeUtils.h"
#include "game/profile/PlayerData.h"
#include "game/services/IAttributionAnalytics.h"
#include "game/services/NetworkManager.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Talvik::Utils {
namespace {

constexpr const char* kLaunchDateKey = "GAME_LAUNCH_DATE";

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string ResultText(bool result) { return result ? "success" : "fail"; }
std::string BoolText(bool value) { return value ? "True" : "False"; }

} // namespace

AnalyticsManager::State AnalyticsManager::_state;

void AnalyticsManager::Initialize(const AnalyticsBackends& backends, const engine::Clock& clock,
                                  engine::KeyValueStore& store) {
    _state.clock = &clock;
    _state.store = &store;
    _state.attribution = backends.attribution;
    _state.progression.Initialize(backends.progression);
    _state.json.Initialize(backends.json);
    _state.param.Initialize(backends.param);
    _state.social.Start(backends.social);
}

void AnalyticsManager::Shutdown() {
    _state.clock = nullptr;
    _state.store = nullptr;
    _state.attribution = nullptr;
    _state.progression.Initialize(nullptr);
    _state.json.Initialize(nullptr);
    _state.param.Initialize(nullptr);
    _state.social.Start(nullptr);
    _timeInSeconds = 0.0;
    _levelTime = 0;
    _levelTimeMeasured = false;
    _lastAdInfo.clear();
}

void AnalyticsManager::DebugLog(const std::string& value) { engine::Log::Info("LOGGER: " + value); }

void AnalyticsManager::OnGameStart() {
    DebugLog("game_start");
    _state.progression.Custom("game_start");
    _state.progression.SubscribeToAdRevenue();
    _state.json.Event("game_start");
    // The parameter back-end sends its own "game_start" when its start-up check completes.
    AttributionOnGameStart();
}

void AnalyticsManager::OnMainMenuShow() {
    DebugLog("main_menu");
    _state.progression.Custom("main_menu");
    _state.json.Event("main_menu");
    _state.param.Event("main_menu");
}

void AnalyticsManager::OnSkinsScreenShow() {
    DebugLog("skins");
    _state.progression.Custom("skins_menu");
}

void AnalyticsManager::OnSkinSet(int skinId) {
    DebugLog(engine::Format("skin_set {0}", {skinId}));
    _state.json.Event("skin_set", {{"id", skinId}});
}

void AnalyticsManager::OnLevelStart(const PlayerData& playerData) {
    StartLevel(_state.clock != nullptr ? _state.clock->RealSeconds() : 0.0, playerData);
}

void AnalyticsManager::OnLevelStart(const engine::World& world, const PlayerData& playerData) {
    StartLevel(_state.clock != nullptr ? _state.clock->RealSeconds() : world.realtimeSinceStartup(), playerData);
}

void AnalyticsManager::StartLevel(double now, const PlayerData& playerData) {
    _timeInSeconds = now;
    _levelTimeMeasured = false;
    const int level = playerData.CurrentWin();
    const bool restart = playerData.CurrentAttempt() >= 2;
    DebugLog("level_start: " + std::to_string(level));
    _state.progression.Progression(ProgressionStatus::Start, level);
    _state.json.Event("level_start", {{"level", level}});
    if (!restart) _state.json.Flush();
    _state.param.Event("level_start", {{"level", level}});
    if (!restart) return;
    DebugLog("restart: " + std::to_string(level));
    _state.json.Event("restart", {{"level", level}});
    _state.json.Flush();
    _state.param.Event("restart", {{"level", level}});
}

void AnalyticsManager::OnLevelTimeMeasured(double seconds) {
    _measuredLevelTime = seconds;
    _levelTimeMeasured = true;
}

void AnalyticsManager::TakeLevelTime() {
    if (!_levelTimeMeasured && _state.clock == nullptr) return;
    const double elapsed = _levelTimeMeasured ? _measuredLevelTime : _state.clock->RealSeconds() - _timeInSeconds;
    _levelTime = static_cast<int>(std::clamp<std::int64_t>(engine::RoundHalfEven(elapsed), 0, 1 << 30));
}

void AnalyticsManager::OnLevelComplete(const PlayerData& playerData, int place) {
    TakeLevelTime();
    const int level = playerData.CurrentWin();
    DebugLog(engine::Format("level_complete: level = {0}, time_spent = {1}", {level, _levelTime}));
    _state.progression.Progression(ProgressionStatus::Complete, level, {{"place", place}, {"time_spent", _levelTime}});
    _state.json.Event("level_complete", {{"level", level}, {"time_spent", _levelTime}});
    _state.json.Flush();
    _state.social.OnLevelComplete(level);
    _state.param.Event("level_complete", {{"level", level}, {"time_spent", _levelTime}});
}

void AnalyticsManager::OnLevelFailed(const PlayerData& playerData, int place, bool killedByTail) {
    TakeLevelTime();
    const int level = playerData.CurrentWin();
    const std::string reason = killedByTail ? "tail_crush" : "head_crush";
    DebugLog(engine::Format("fail: level = {0}, time_spent = {1}", {playerData.CurrentLevel(), _levelTime}));
    _state.progression.Progression(ProgressionStatus::Fail, level, {{"place", place}, {"time_spent", _levelTime}});
    _state.json.Event("fail", {{"level", level}, {"reason", reason}, {"time_spent", _levelTime}});
    _state.param.Event("fail", {{"level", level}, {"reason", reason}, {"time_spent", _levelTime}});
}

std::string AnalyticsManager::UpgradeItemType(PlayerParameterType type) {
    switch (type) {
    case PlayerParameterType::SpeedPowerupDuration: return "upgrade_powerups";
    case PlayerParameterType::OfflineCoins: return "upgrade_offline_coins";
    case PlayerParameterType::StartPower: return "upgrade_start_power";
    case PlayerParameterType::MagnetDuration: return "";
    }
    return "";
}

void AnalyticsManager::OnUpgrade(PlayerParameterType type, int upgradeLevel, int upgradePrice, int totalOperationsCount) {
    SoftSpend(UpgradeItemType(type), std::to_string(upgradeLevel), upgradePrice, totalOperationsCount);
}

void AnalyticsManager::OnUpgrdadeForRV(PlayerParameterType type, int upgradeLevel) {
    OnAdsReward(UpgradeItemType(type), std::to_string(upgradeLevel), 1);
}

void AnalyticsManager::SoftSpend(const std::string& itemType, const std::string& itemName, int amount,
                                 int totalSoftSpentCount) {
    _state.progression.Resource(ResourceFlow::Sink, amount, itemType, itemName);
    _state.json.Event("currency_spent", {{"currency", std::string("coins")}, {"type", itemType}, {"item", itemName},
                                          {"price", amount}, {"count", totalSoftSpentCount}});
    _state.param.Event("currency_spent", {{"currency", std::string("coins")}, {"type", itemType}, {"item", itemName},
                                          {"price", amount}, {"count", totalSoftSpentCount}});
}

void AnalyticsManager::SoftGained(const std::string& source, int amount, int totalSoftGainedCount) {
    _state.progression.Resource(ResourceFlow::Source, amount, source, std::to_string(totalSoftGainedCount));
    _state.json.Event("currency_gained", {{"currency", std::string("coins")}, {"source", source}, {"amount", amount},
                                           {"count", totalSoftGainedCount}});
    _state.param.Event("currency_gained", {{"currency", std::string("coins")}, {"source", source}, {"amount", amount},
                                           {"count", totalSoftGainedCount}});
    engine::Log::Info(engine::Format("Soft gained: {0}, {1}, {2}", {source, amount, totalSoftGainedCount}));
}

void AnalyticsManager::OnAdsReward(const std::string& itemType, const std::string& itemName, int amount) {
    engine::Log::Info(engine::Format("OnAdsReward: {0}: {1}: {2}", {itemType, itemName, amount}));
    _state.json.Event("ads_reward", {{"type", itemType}, {"item", itemName}, {"price", amount}});
}

AnalyticsFields AnalyticsManager::AdFields(const AdInfo& adInfo, bool result) {
    return {{"ad_type", Lower(adInfo.adFormat)},
            {"placement", adInfo.networkPlacement},
            {"result", ResultText(result)},
            {"internet", NetworkManager::CheckInternetConnection()},
            {"ad_network", adInfo.networkName}};
}

AnalyticsParams AnalyticsManager::AdParams(const AdInfo& adInfo, bool result) {
    return {{"ad_type", Lower(adInfo.adFormat)},
            {"placement", adInfo.networkPlacement},
            {"result", ResultText(result)},
            {"internet", std::int64_t{NetworkManager::CheckInternetConnection() ? 1 : 0}},
            {"ad_network", adInfo.networkName}};
}

void AnalyticsManager::OnAdsStarted(const AdInfo& adInfo, bool result) {
    engine::Log::Info("ADS Started: " + adInfo.ToString() + ", result = " + BoolText(result));
    _state.progression.Custom("video_ads_started", AdFields(adInfo, result));
    _state.json.Event("video_ads_started", AdFields(adInfo, result));
    _state.param.AdEvent("video_ads_started", AdParams(adInfo, result));
    _lastAdInfo = adInfo.adUnitIdentifier;
}

void AnalyticsManager::OnAdsComplete(const AdInfo& adInfo, bool result) {
    // Only the first completion of the ad last reported as started counts.
    if (_lastAdInfo.empty() || adInfo.adUnitIdentifier != _lastAdInfo) return;
    _lastAdInfo.clear();
    engine::Log::Info("ADS Complete: " + adInfo.ToString() + ", result = " + BoolText(result));
    _state.progression.Custom("video_ads_complete", AdFields(adInfo, result));
    _state.json.Event("video_ads_complete", AdFields(adInfo, result));
    _state.param.AdEvent("video_ads_complete", AdParams(adInfo, result));
}

void AnalyticsManager::OnAdsViewed(int totalCount) {
    static constexpr std::array<int, 4> kMilestones{5, 10, 20, 30};
    if (std::find(kMilestones.begin(), kMilestones.end(), totalCount) == kMilestones.end()) return;
    const std::string name = engine::Format("ads_viewed_{0}", {totalCount});
    engine::Log::Info("ADS: " + name);
    if (_state.attribution != nullptr) _state.attribution->SendEvent(name, {});
}

void AnalyticsManager::OnPlaytimeUpdate(int playtimeMinutes) {
    _state.progression.Custom("total_playtime", {{"minutes_total", playtimeMinutes}});
    _state.json.Event("total_playtime", {{"minutes_total", playtimeMinutes}});
}

void AnalyticsManager::AttributionOnGameStart() {
    if (_state.store == nullptr || _state.clock == nullptr) return;
    engine::KeyValueStore& store = *_state.store;
    const std::int64_t stored = store.GetInt(kLaunchDateKey, 0);
    const std::int64_t today = DateTimeUtils::GetNowDayFrom0001YearUTC(*_state.clock);
    if (stored == 0) {
        store.SetInt(kLaunchDateKey, static_cast<int>(today));
        store.Save();
        return;
    }
    if (stored < 0 || today != stored + 1) return;
    if (_state.attribution != nullptr) _state.attribution->SendEvent("ret_1", {});
    store.SetInt(kLaunchDateKey, -1);
    store.Save();
}

} // namespace Talvik::Utils
