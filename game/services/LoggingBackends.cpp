// The logging stand-ins of the analytics SDKs and the review service.
#include "engine/core/Log.h"
#include "game/services/LoggingAttributionAnalytics.h"
#include "game/services/LoggingJsonAnalytics.h"
#include "game/services/LoggingParamAnalytics.h"
#include "game/services/LoggingProgressionAnalytics.h"
#include "game/services/LoggingReviewService.h"
#include "game/services/LoggingSocialAnalytics.h"

namespace Talvik::Utils {
namespace {

const char* StatusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
    }
    // Reached only by a value outside the three enumerators, for example one made by a cast.
    return "?";
}

// Tells presence only. A caller that needs two keys passes an empty string when either is missing,
// so half a configuration reads as "no key configured".
std::string Configured(const std::string& key) { return key.empty() ? "no key configured" : "key configured"; }

} // namespace

void LoggingProgressionAnalytics::Initialize() {
    // With a game key set and an empty secret key the conditional gives an empty string; both must
    // be present for the line to say "key configured".
    engine::Log::Debug("LOGGER: [progression] initialised (" +
                       Configured(_gameKey.empty() || _secretKey.empty() ? std::string() : _gameKey) + ")");
}

void LoggingProgressionAnalytics::SubscribeToAdRevenue() {
    engine::Log::Debug("LOGGER: [progression] ad revenue reports subscribed");
}

void LoggingProgressionAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& progression,
                                                   const AnalyticsFields& fields) {
    engine::Log::Debug(std::string("LOGGER: [progression] ") + StatusName(status) + " " + progression + " {" +
                       ToText(fields) + "}");
}

void LoggingProgressionAnalytics::ResourceEvent(ResourceFlow flow, const std::string& currency, int amount,
                                                const std::string& itemType, const std::string& itemId) {
    // The word alone tells the direction; amount is printed as it was passed.
    engine::Log::Debug(std::string("LOGGER: [progression] ") + (flow == ResourceFlow::Source ? "Source " : "Sink ") +
                       currency + " " + std::to_string(amount) + " " + itemType + " " + itemId);
}

void LoggingProgressionAnalytics::CustomEvent(const std::string& name, const AnalyticsFields& fields) {
    engine::Log::Debug("LOGGER: [progression] " + name + " {" + ToText(fields) + "}");
}

void LoggingJsonAnalytics::Event(const std::string& name, const AnalyticsFields& fields) {
    // The lock lets events come from several threads while another one flushes.
    std::lock_guard lock(_mutex);
    _buffer.push_back(name + " {" + ToText(fields) + "}");
}

void LoggingJsonAnalytics::Flush() {
    std::vector<std::string> lines;
    {
        std::lock_guard lock(_mutex);
        // The swap empties the buffer and lets the lock go before the slower logging starts.
        // Events that arrive meanwhile are not held up and wait for the next Flush.
        lines.swap(_buffer);
    }
    for (const std::string& line : lines) engine::Log::Debug("LOGGER: [json] " + line);
}

std::size_t LoggingJsonAnalytics::buffered() const {
    std::lock_guard lock(_mutex);
    return _buffer.size();
}

// Destroying a std::thread that is still joinable ends the program, so the join is needed here
// even when nobody waits for the answer.
LoggingParamAnalytics::~LoggingParamAnalytics() { WaitForCheck(); }

void LoggingParamAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    std::lock_guard lock(_threadMutex);
    // Assigning to a joinable std::thread also ends the program, so an earlier check is joined
    // first. done runs on the worker and must not call this method or WaitForCheck, as the thread
    // would then be joining itself.
    if (_check.joinable()) _check.join();
    _check = std::thread([done = std::move(done)] {
        if (done) done(DependencyStatus::Available);
    });
}

void LoggingParamAnalytics::WaitForCheck() {
    std::lock_guard lock(_threadMutex);
    if (_check.joinable()) _check.join();
}

void LoggingParamAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    // ParamEventsReporter's continuation calls this on the worker thread while another thread may
    // be inside LogEvent, hence the atomic flag.
    _collectionEnabled.store(enabled);
    engine::Log::Debug(std::string("LOGGER: [param] collection ") + (enabled ? "enabled" : "disabled") + " (" +
                       Configured(_appId) + ")");
}

void LoggingParamAnalytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
    // Until collection is switched on events are dropped here, including the ad events that
    // ParamEventsReporter passes on early.
    if (!_collectionEnabled.load()) return;
    engine::Log::Debug("LOGGER: [param] " + name + " {" + ToText(params) + "}");
}

void LoggingSocialAnalytics::Init(std::function<void(bool)> done) {
    // Set before the callback, so that done already sees IsInitialized() return true.
    _initialized = true;
    if (done) done(true);
}

void LoggingSocialAnalytics::ActivateApp() {
    engine::Log::Debug("LOGGER: [social] app activated (" + Configured(_appId) + ")");
}

void LoggingSocialAnalytics::LogTutorialCompleted() { engine::Log::Debug("LOGGER: [social] tutorial completed"); }

void LoggingAttributionAnalytics::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    std::string text;
    // The separator is empty for the first pair only: a=1 and b=2 give "a=1, b=2". The map hands
    // the pairs over sorted by key.
    for (const auto& [k, v] : values) text += (text.empty() ? "" : ", ") + k + "=" + v;
    engine::Log::Debug("LOGGER: [attribution] " + name + " {" + text + "} (" +
                       Configured(_devKey.empty() || _appId.empty() ? std::string() : _devKey) + ")");
}

std::shared_ptr<ReviewOperation> LoggingReviewService::RequestReviewFlow() {
    auto op = std::make_shared<ReviewOperation>();
    // Completed before it is returned, so the poll that RateUsManager makes right after the
    // request can take the token in the same call.
    op->Complete(ReviewErrorCode::NoError, ReviewInfo{"local"});
    return op;
}

std::shared_ptr<ReviewOperation> LoggingReviewService::LaunchReviewFlow(const ReviewInfo&) {
    engine::Log::Info("RateUsManager: no store here; the review form is not shown");
    auto op = std::make_shared<ReviewOperation>();
    // No ReviewInfo is passed: after a launch RateUsManager looks at the error code and not at a
    // result.
    op->Complete(ReviewErrorCode::NoError);
    return op;
}

} // namespace Talvik::Utils
