#pragma once
// Stand-in for the JSON events SDK: events are buffered and written to the debug log on Flush.
#include "game/services/IJsonAnalytics.h"

#include <mutex>
#include <vector>

namespace Talvik::Utils {

class LoggingJsonAnalytics final : public IJsonAnalytics {
public:
    void Event(const std::string& name, const AnalyticsFields& fields) override;
    void Flush() override;
    std::size_t buffered() const;

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _buffer;
};

} // namespace Talvik::Utils
