/*
 * Passes events to the back-end through a state object that the start-up continuation holds only
 * weakly. The release store of the flag pairs with the acquire load in initialized(), so a thread
 * that sees the flag set also sees collection switched on.
 */
#include "game/services/ParamEventsReporter.h"

namespace Talvik::Utils {

void ParamEventsReporter::Initialize(IParamAnalytics* backend) {
    // A new state drops the old one: a continuation of an earlier call that runs later finds its
    // weak reference expired and does nothing.
    _state = std::make_shared<State>();
    _state->backend = backend;
    if (backend == nullptr) return;
    // Each event builds its own parameter list: nothing but the flag is shared with the continuation.
    std::weak_ptr<State> weak = _state;
    backend->CheckAndFixDependenciesAsync([weak](DependencyStatus) {
        std::shared_ptr<State> state = weak.lock();
        if (!state || state->backend == nullptr) return;
        state->backend->SetAnalyticsCollectionEnabled(true);
        state->initialized.store(true, std::memory_order_release);
        state->backend->LogEvent("game_start", {});
    });
}

void ParamEventsReporter::Event(const std::string& name, const AnalyticsParams& params) {
    if (!initialized()) return;
    _state->backend->LogEvent(name, params);
}

void ParamEventsReporter::AdEvent(const std::string& name, const AnalyticsParams& params) {
    if (_state && _state->backend != nullptr) _state->backend->LogEvent(name, params);
}

bool ParamEventsReporter::initialized() const {
    return _state && _state->backend != nullptr && _state->initialized.load(std::memory_order_acquire);
}

} // namespace Talvik::Utils
