#pragma once
// Stand-in for the parameter SDK: its start-up check completes on a worker thread, as a real one may,
// and events become debug log lines.
#include "game/services/IParamAnalytics.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace Talvik::Utils {

class LoggingParamAnalytics final : public IParamAnalytics {
public:
    explicit LoggingParamAnalytics(std::string appId) : _appId(std::move(appId)) {}
    // Waits for a running start-up check, so its continuation never outlives the back-end.
    ~LoggingParamAnalytics() override;
    LoggingParamAnalytics(const LoggingParamAnalytics&) = delete;
    LoggingParamAnalytics& operator=(const LoggingParamAnalytics&) = delete;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(const std::string& name, const AnalyticsParams& params) override;
    // Blocks until the start-up check has run.
    void WaitForCheck();

private:
    std::string _appId;
    std::mutex _threadMutex;
    std::thread _check;
    std::atomic<bool> _collectionEnabled{false};
};

} // namespace Talvik::Utils
