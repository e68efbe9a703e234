/*
 * Turns game moments into named events and passes them to the progression, JSON, parameter, social
 * and attribution back-ends, with each method choosing which of them hear about it. The static
 * front resolves a Service through Current, and that instance holds the state shared between
 * calls: the match start, the measured duration and the last started ad. A match runs from
 * OnLevelStart, optionally through OnLevelTimeMeasured, to OnLevelComplete or OnLevelFailed, and
 * an ad from OnAdsStarted to OnAdsComplete. The key-value store carries the launch day from one
 * run to the next, for the next-day return event.
 */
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

// The stored value has three states: 0 means no launch recorded yet, a positive number is the day
// of the first recorded launch, and -1 means the return event is finished. Renaming the key would
// make existing installs look new.
constexpr const char* kLaunchDateKey = "GAME_LAUNCH_DATE";

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string ResultText(bool result) { return result ? "success" : "fail"; }
std::string BoolText(bool value) { return value ? "True" : "False"; }

void DebugLog(const std::string& value) { engine::Log::Info("LOGGER: " + value); }

// Fields for the progression and JSON back-ends. AnalyticsFields is a map, so they end up sorted
// by name and not in the order written here.
AnalyticsFields AdFields(const AdInfo& adInfo, bool result) {
    return {{"ad_type", Lower(adInfo.adFormat)},
            {"placement", adInfo.networkPlacement},
            {"result", ResultText(result)},
            {"internet", NetworkManager::CheckInternetConnection()},
            {"ad_network", adInfo.networkName}};
}

// Same content as AdFields, but a parameter value can only be a 64-bit integer or a string, so the
// connection flag is sent as 1 or 0. The list keeps this order. A field added to one helper needs
// adding to the other to keep the reports alike.
AnalyticsParams AdParams(const AdInfo& adInfo, bool result) {
    return {{"ad_type", Lower(adInfo.adFormat)},
            {"placement", adInfo.networkPlacement},
            {"result", ResultText(result)},
            {"internet", std::int64_t{NetworkManager::CheckInternetConnection() ? 1 : 0}},
            {"ad_network", adInfo.networkName}};
}

// Built on first use, so reports made before any Bind still have an instance to land on.
AnalyticsManager::Service& Spare() {
    static AnalyticsManager::Service spare;
    return spare;
}

AnalyticsManager::Service* g_bound = nullptr;

} // namespace

// Only stores the pointer: the service is neither owned nor initialized here. Its owner must bind
// null or another service before destroying it, because Current dereferences whatever is bound.
void AnalyticsManager::Bind(Service* service) { g_bound = service; }

AnalyticsManager::Service& AnalyticsManager::Current() { return g_bound != nullptr ? *g_bound : Spare(); }

void AnalyticsManager::Service::Initialize(const AnalyticsBackends& backends, const engine::Clock& clock,
                                  engine::KeyValueStore& store) {
    _clock = &clock;
    _store = &store;
    _attribution = backends.attribution;
    _progression.Initialize(backends.progression);
    _json.Initialize(backends.json);
    _param.Initialize(backends.param);
    _social.Start(backends.social);
}

// Null goes to the reporters as well as to the pointers held here, so nothing keeps pointing at
// back-ends that may be destroyed next. Match and ad state is reset too, so a later session cannot
// complete an ad started in this one.
void AnalyticsManager::Service::Shutdown() {
    _clock = nullptr;
    _store = nullptr;
    _attribution = nullptr;
    _progression.Initialize(nullptr);
    _json.Initialize(nullptr);
    _param.Initialize(nullptr);
    _social.Start(nullptr);
    _timeInSeconds = 0.0;
    _levelTime = 0;
    _levelTimeMeasured = false;
    _lastAdInfo.clear();
}

void AnalyticsManager::Service::OnGameStart() {
    DebugLog("game_start");
    _progression.Custom("game_start");
    _progression.SubscribeToAdRevenue();
    _json.Event("game_start");
    // The parameter back-end sends its own "game_start" when its start-up check completes.
    AttributionOnGameStart();
}

void AnalyticsManager::Service::OnMainMenuShow() {
    DebugLog("main_menu");
    _progression.Custom("main_menu");
    _json.Event("main_menu");
    _param.Event("main_menu");
}

void AnalyticsManager::Service::OnSkinsScreenShow() {
    DebugLog("skins");
    _progression.Custom("skins_menu");
}

void AnalyticsManager::Service::OnSkinSet(int skinId) {
    DebugLog(engine::Format("skin_set {0}", {skinId}));
    _json.Event("skin_set", {{"id", skinId}});
}

void AnalyticsManager::Service::OnLevelStart(const PlayerData& playerData) {
    StartLevel(_clock != nullptr ? _clock->RealSeconds() : 0.0, playerData);
}

// The world's time is used only while no clock is set; once there is one, both overloads take the
// start from the same source that TakeLevelTime subtracts from.
void AnalyticsManager::Service::OnLevelStart(const engine::World& world, const PlayerData& playerData) {
    StartLevel(_clock != nullptr ? _clock->RealSeconds() : world.realtimeSinceStartup(), playerData);
}

void AnalyticsManager::Service::StartLevel(double now, const PlayerData& playerData) {
    _timeInSeconds = now;
    // Drops the previous match's measurement; otherwise it would be reported again as the duration
    // of this one.
    _levelTimeMeasured = false;
    const int level = playerData.CurrentWin();
    // An attempt count of 2 or more marks a repeat of the level. It then sends "restart" in
    // addition to "level_start", not in place of it.
    const bool restart = playerData.CurrentAttempt() >= 2;
    DebugLog("level_start: " + std::to_string(level));
    _progression.Progression(ProgressionStatus::Start, level);
    _json.Event("level_start", {{"level", level}});
    // Each start flushes the JSON events once: a first attempt right here, a restart only after
    // its second event is queued, so both go out together.
    if (!restart) _json.Flush();
    _param.Event("level_start", {{"level", level}});
    if (!restart) return;
    DebugLog("restart: " + std::to_string(level));
    _json.Event("restart", {{"level", level}});
    _json.Flush();
    _param.Event("restart", {{"level", level}});
}

// Has to come after OnLevelStart, which clears the flag, and before the completion or failure
// report, which reads the value.
void AnalyticsManager::Service::OnLevelTimeMeasured(double seconds) {
    _measuredLevelTime = seconds;
    _levelTimeMeasured = true;
}

// Settles the match duration in whole seconds, preferring the measured value over the clock
// difference. A start at 100.0 and a clock now at 142.0 give 42. With neither a measurement nor a
// clock, the earlier _levelTime stays.
void AnalyticsManager::Service::TakeLevelTime() {
    if (!_levelTimeMeasured && _clock == nullptr) return;
    const double elapsed = _levelTimeMeasured ? _measuredLevelTime : _clock->RealSeconds() - _timeInSeconds;
    // A negative duration becomes 0, and the upper bound of 2^30 keeps the cast within int.
    _levelTime = static_cast<int>(std::clamp<std::int64_t>(engine::RoundHalfEven(elapsed), 0, 1 << 30));
}

void AnalyticsManager::Service::OnLevelComplete(const PlayerData& playerData, int place) {
    // Must run first, as the reports below read _levelTime.
    TakeLevelTime();
    const int level = playerData.CurrentWin();
    DebugLog(engine::Format("level_complete: level = {0}, time_spent = {1}", {level, _levelTime}));
    _progression.Progression(ProgressionStatus::Complete, level, {{"place", place}, {"time_spent", _levelTime}});
    _json.Event("level_complete", {{"level", level}, {"time_spent", _levelTime}});
    _json.Flush();
    _social.OnLevelComplete(level);
    _param.Event("level_complete", {{"level", level}, {"time_spent", _levelTime}});
}

void AnalyticsManager::Service::OnLevelFailed(const PlayerData& playerData, int place, bool killedByTail) {
    TakeLevelTime();
    const int level = playerData.CurrentWin();
    // The reason reaches the JSON and parameter back-ends; the progression back-end gets the place
    // instead.
    const std::string reason = killedByTail ? "tail_crush" : "head_crush";
    DebugLog(engine::Format("fail: level = {0}, time_spent = {1}", {playerData.CurrentLevel(), _levelTime}));
    _progression.Progression(ProgressionStatus::Fail, level, {{"place", place}, {"time_spent", _levelTime}});
    _json.Event("fail", {{"level", level}, {"reason", reason}, {"time_spent", _levelTime}});
    _param.Event("fail", {{"level", level}, {"reason", reason}, {"time_spent", _levelTime}});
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

// An upgrade is reported as spending, with the new level as the item name: StartPower at level 4
// for 300 coins becomes type "upgrade_start_power", item "4", amount 300.
void AnalyticsManager::Service::OnUpgrade(PlayerParameterType type, int upgradeLevel, int upgradePrice, int totalOperationsCount) {
    SoftSpend(UpgradeItemType(type), std::to_string(upgradeLevel), upgradePrice, totalOperationsCount);
}

// No coins are spent here, so this goes out as an ad reward with amount 1 and not through
// SoftSpend.
void AnalyticsManager::Service::OnUpgrdadeForRV(PlayerParameterType type, int upgradeLevel) {
    OnAdsReward(UpgradeItemType(type), std::to_string(upgradeLevel), 1);
}

void AnalyticsManager::Service::SoftSpend(const std::string& itemType, const std::string& itemName, int amount,
                                 int totalSoftSpentCount) {
    _progression.Resource(ResourceFlow::Sink, amount, itemType, itemName);
    // The explicit std::string selects the string alternative of the value; a bare literal is a
    // pointer, which can also convert to bool.
    _json.Event("currency_spent", {{"currency", std::string("coins")}, {"type", itemType}, {"item", itemName},
                                          {"price", amount}, {"count", totalSoftSpentCount}});
    _param.Event("currency_spent", {{"currency", std::string("coins")}, {"type", itemType}, {"item", itemName},
                                          {"price", amount}, {"count", totalSoftSpentCount}});
}

void AnalyticsManager::Service::SoftGained(const std::string& source, int amount, int totalSoftGainedCount) {
    // The progression back-end has no count field, so the running count travels as the item id.
    _progression.Resource(ResourceFlow::Source, amount, source, std::to_string(totalSoftGainedCount));
    _json.Event("currency_gained", {{"currency", std::string("coins")}, {"source", source}, {"amount", amount},
                                           {"count", totalSoftGainedCount}});
    _param.Event("currency_gained", {{"currency", std::string("coins")}, {"source", source}, {"amount", amount},
                                           {"count", totalSoftGainedCount}});
    engine::Log::Info(engine::Format("Soft gained: {0}, {1}, {2}", {source, amount, totalSoftGainedCount}));
}

void AnalyticsManager::Service::OnAdsReward(const std::string& itemType, const std::string& itemName, int amount) {
    engine::Log::Info(engine::Format("OnAdsReward: {0}: {1}: {2}", {itemType, itemName, amount}));
    _json.Event("ads_reward", {{"type", itemType}, {"item", itemName}, {"price", amount}});
}

void AnalyticsManager::Service::OnAdsStarted(const AdInfo& adInfo, bool result) {
    engine::Log::Info("ADS Started: " + adInfo.ToString() + ", result = " + BoolText(result));
    _progression.Custom("video_ads_started", AdFields(adInfo, result));
    _json.Event("video_ads_started", AdFields(adInfo, result));
    _param.AdEvent("video_ads_started", AdParams(adInfo, result));
    // Remembered even when the display failed, so a completion for this ad unit is accepted either
    // way.
    _lastAdInfo = adInfo.adUnitIdentifier;
}

void AnalyticsManager::Service::OnAdsComplete(const AdInfo& adInfo, bool result) {
    // Only the first completion of the ad last reported as started counts.
    if (_lastAdInfo.empty() || adInfo.adUnitIdentifier != _lastAdInfo) return;
    // Clearing makes a repeated completion stop at the check above until another ad starts.
    _lastAdInfo.clear();
    engine::Log::Info("ADS Complete: " + adInfo.ToString() + ", result = " + BoolText(result));
    _progression.Custom("video_ads_complete", AdFields(adInfo, result));
    _json.Event("video_ads_complete", AdFields(adInfo, result));
    _param.AdEvent("video_ads_complete", AdParams(adInfo, result));
}

void AnalyticsManager::Service::OnAdsViewed(int totalCount) {
    static constexpr std::array<int, 4> kMilestones{5, 10, 20, 30};
    // Matches exact counts only, so the caller has to report each count as it is reached: going
    // from 9 straight to 11 sends nothing for 10.
    if (std::find(kMilestones.begin(), kMilestones.end(), totalCount) == kMilestones.end()) return;
    const std::string name = engine::Format("ads_viewed_{0}", {totalCount});
    engine::Log::Info("ADS: " + name);
    if (_attribution != nullptr) _attribution->SendEvent(name, {});
}

void AnalyticsManager::Service::OnPlaytimeUpdate(int playtimeMinutes) {
    _progression.Custom("total_playtime", {{"minutes_total", playtimeMinutes}});
    _json.Event("total_playtime", {{"minutes_total", playtimeMinutes}});
}

// Sends "ret_1" at most once, when a game start falls on the day right after the stored one. With
// day 738000 stored, a start on 738001 sends it and stores -1, while a start on 738002 does
// nothing, then or later.
void AnalyticsManager::Service::AttributionOnGameStart() {
    if (_store == nullptr || _clock == nullptr) return;
    engine::KeyValueStore& store = *_store;
    const std::int64_t stored = store.GetInt(kLaunchDateKey, 0);
    const std::int64_t today = DateTimeUtils::GetNowDayFrom0001YearUTC(*_clock);
    if (stored == 0) {
        store.SetInt(kLaunchDateKey, static_cast<int>(today));
        store.Save();
        return;
    }
    if (stored < 0 || today != stored + 1) return;
    if (_attribution != nullptr) _attribution->SendEvent("ret_1", {});
    store.SetInt(kLaunchDateKey, -1);
    store.Save();
}

} // namespace Talvik::Utils
