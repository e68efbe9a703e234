#pragma once
// Turns reports into the progression back-end's events. A missing back-end makes every call a no-op.
#include "game/services/IProgressionAnalytics.h"

namespace Talvik::Utils {

class ProgressionEventsReporter {
public:
    void Initialize(IProgressionAnalytics* backend);
    void SubscribeToAdRevenue();
    void Custom(const std::string& name);
    void Custom(const std::string& name, AnalyticsFields fields);
    // Progression names are "Level_{0}" with the level number.
    void Progression(ProgressionStatus status, int level);
    void Progression(ProgressionStatus status, int level, AnalyticsFields fields);
    void Resource(ResourceFlow flow, int amount, const std::string& itemType, const std::string& itemId);

private:
    IProgressionAnalytics* _backend = nullptr;
    AnalyticsFields _customFields;
};

} // namespace Talvik::Utils
