/*
 * Forwards reports to a back-end that is not owned here and has to stay alive while reports are
 * made. Overloads that take fields move them into _customFields and pass that member on, so it
 * holds the last set until the next such call or Initialize.
 */
#include "game/services/ProgressionEventsReporter.h"

#include <utility>

namespace Talvik::Utils {

void ProgressionEventsReporter::Initialize(IProgressionAnalytics* backend) {
    _backend = backend;
    _customFields.clear();
    if (_backend != nullptr) _backend->Initialize();
}

void ProgressionEventsReporter::SubscribeToAdRevenue() {
    if (_backend != nullptr) _backend->SubscribeToAdRevenue();
}

void ProgressionEventsReporter::Custom(const std::string& name) {
    if (_backend != nullptr) _backend->CustomEvent(name, {});
}

void ProgressionEventsReporter::Custom(const std::string& name, AnalyticsFields fields) {
    if (_backend == nullptr) return;
    // The fields replace the earlier ones and are not merged: after {a} and then {b} the back-end
    // receives {b}.
    _customFields = std::move(fields);
    _backend->CustomEvent(name, _customFields);
}

void ProgressionEventsReporter::Progression(ProgressionStatus status, int level) {
    if (_backend != nullptr) _backend->ProgressionEvent(status, "Level_" + std::to_string(level), {});
}

void ProgressionEventsReporter::Progression(ProgressionStatus status, int level, AnalyticsFields fields) {
    if (_backend == nullptr) return;
    _customFields = std::move(fields);
    _backend->ProgressionEvent(status, "Level_" + std::to_string(level), _customFields);
}

void ProgressionEventsReporter::Resource(ResourceFlow flow, int amount, const std::string& itemType,
                                         const std::string& itemId) {
    // The currency is fixed here; callers choose only the direction, the amount and the item.
    if (_backend != nullptr) _backend->ResourceEvent(flow, "coins", amount, itemType, itemId);
}

} // namespace Talvik::Utils
