#pragma once
// The install-attribution SDK: an event name and a map of strings.
#include <map>
#include <string>

namespace Talvik::Utils {

class IAttributionAnalytics {
public:
    virtual ~IAttributionAnalytics() = default;
    virtual void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
};

} // namespace Talvik::Utils
