#pragma once
// The social network SDK's reporter: starts the SDK and sends its tutorial-completion event after
// the first level.
#include "game/services/ISocialAnalytics.h"

namespace Talvik::Utils {

class SocialEventsReporter {
public:
    // Starts the SDK unless it is already initialised.
    void Start(ISocialAnalytics* backend);
    void OnLevelComplete(int level);

private:
    ISocialAnalytics* _backend = nullptr;
};

} // namespace Talvik::Utils
