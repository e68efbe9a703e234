#pragma once
// A back-end taking an event name and typed parameters; usable once its start-up check completed.
#include "game/services/AnalyticsValue.h"

#include <functional>
#include <string>

namespace Talvik::Utils {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableOther };

class IParamAnalytics {
public:
    virtual ~IParamAnalytics() = default;
    // Checks (and fixes) what the back-end needs. `done` may run on any thread, at most once, and
    // never after the back-end is destroyed.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    // Both of these must be safe to call from the thread `done` runs on.
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name, const AnalyticsParams& params) = 0;
};

} // namespace Talvik::Utils
