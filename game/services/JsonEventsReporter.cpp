/*
 * Keeps the latest report's fields in a member and passes them to the back-end set by Initialize,
 * which is held by plain pointer and not owned.
 */
#include "game/services/JsonEventsReporter.h"

#include <utility>

namespace Talvik::Utils {

void JsonEventsReporter::Initialize(IJsonAnalytics* backend) {
    _backend = backend;
    _customFields.clear();
}

void JsonEventsReporter::Event(const std::string& name, AnalyticsFields fields) {
    if (_backend == nullptr) return;
    _customFields = std::move(fields);
    _backend->Event(name, _customFields);
}

void JsonEventsReporter::Flush() {
    if (_backend != nullptr) _backend->Flush();
}

} // namespace Talvik::Utils
