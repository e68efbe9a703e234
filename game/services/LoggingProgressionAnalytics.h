#pragma once
// Stand-in for the progression SDK where there is none: every event becomes a debug log line.
#include "game/services/IProgressionAnalytics.h"

#include <utility>

namespace Talvik::Utils {

class LoggingProgressionAnalytics final : public IProgressionAnalytics {
public:
    // Keys are only checked for presence; they are never written to the log.
    LoggingProgressionAnalytics(std::string gameKey, std::string secretKey)
        : _gameKey(std::move(gameKey)), _secretKey(std::move(secretKey)) {}

    void Initialize() override;
    void SubscribeToAdRevenue() override;
    void ProgressionEvent(ProgressionStatus status, const std::string& progression, const AnalyticsFields& fields) override;
    void ResourceEvent(ResourceFlow flow, const std::string& currency, int amount, const std::string& itemType,
                       const std::string& itemId) override;
    void CustomEvent(const std::string& name, const AnalyticsFields& fields) override;

private:
    std::string _gameKey;
    std::string _secretKey;
};

} // namespace Talvik::Utils
