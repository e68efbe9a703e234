#pragma once
// A back-end with progression, resource and custom events. Its keys belong to the concrete back-end.
#include "game/services/AnalyticsValue.h"

#include <string>

namespace Talvik::Utils {

enum class ProgressionStatus { Start, Complete, Fail };
enum class ResourceFlow { Source, Sink };

class IProgressionAnalytics {
public:
    virtual ~IProgressionAnalytics() = default;
    virtual void Initialize() = 0;
    // From now on the ad SDK's impression revenue reports reach this back-end too.
    virtual void SubscribeToAdRevenue() = 0;
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression,
                                  const AnalyticsFields& fields) = 0;
    virtual void ResourceEvent(ResourceFlow flow, const std::string& currency, int amount,
                               const std::string& itemType, const std::string& itemId) = 0;
    virtual void CustomEvent(const std::string& name, const AnalyticsFields& fields) = 0;
};

} // namespace Talvik::Utils
