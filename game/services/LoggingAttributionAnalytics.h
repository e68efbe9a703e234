#pragma once
// Stand-in for the install-attribution SDK: events become debug log lines.
#include "game/services/IAttributionAnalytics.h"

#include <utility>

namespace Talvik::Utils {

class LoggingAttributionAnalytics final : public IAttributionAnalytics {
public:
    LoggingAttributionAnalytics(std::string devKey, std::string appId)
        : _devKey(std::move(devKey)), _appId(std::move(appId)) {}
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override;

private:
    std::string _devKey;
    std::string _appId;
};

} // namespace Talvik::Utils
