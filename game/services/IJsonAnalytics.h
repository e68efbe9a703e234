#pragma once
// A back-end taking an event name and a map of named values, with a buffer it can be told to send.
#include "game/services/AnalyticsValue.h"

#include <string>

namespace Talvik::Utils {

class IJsonAnalytics {
public:
    virtual ~IJsonAnalytics() = default;
    virtual void Event(const std::string& name, const AnalyticsFields& fields) = 0;
    virtual void Flush() = 0;
};

} // namespace Talvik::Utils
