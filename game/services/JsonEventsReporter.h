#pragma once
// Turns reports into the JSON back-end's events. A missing back-end makes every call a no-op.
#include "game/services/IJsonAnalytics.h"

namespace Talvik::Utils {

class JsonEventsReporter {
public:
    void Initialize(IJsonAnalytics* backend);
    void Event(const std::string& name, AnalyticsFields fields = {});
    void Flush();

private:
    IJsonAnalytics* _backend = nullptr;
    AnalyticsFields _customFields;
};

} // namespace Talvik::Utils
