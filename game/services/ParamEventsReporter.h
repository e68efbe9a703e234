#pragma once
// Turns reports into the parameter back-end's events. Until the back-end's start-up check has
// completed, every event but the ad events is dropped; the completion (on whatever thread the
// back-end uses) switches collection on and sends "game_start".
#include "game/services/IParamAnalytics.h"

#include <atomic>
#include <memory>

namespace Talvik::Utils {

class ParamEventsReporter {
public:
    // Starts the start-up check. A later call with another back-end starts over.
    void Initialize(IParamAnalytics* backend);
    void Event(const std::string& name, const AnalyticsParams& params = {});
    // Ad events go out whether or not the start-up check has completed.
    void AdEvent(const std::string& name, const AnalyticsParams& params);
    bool initialized() const;

private:
    // Shared with the start-up continuation, which may outlive a re-initialised reporter.
    struct State {
        IParamAnalytics* backend = nullptr;
        std::atomic<bool> initialized{false};
    };
    std::shared_ptr<State> _state;
};

} // namespace Talvik::Utils
