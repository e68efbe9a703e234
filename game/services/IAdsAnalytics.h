#pragma once
// The ad reports the ads manager makes; the analytics front implements them.
#include "game/services/AdInfo.h"

namespace Talvik {

class IAdsAnalytics {
public:
    virtual ~IAdsAnalytics() = default;
    // A full-screen ad was displayed (true) or failed to display (false).
    virtual void OnAdsStarted(const AdInfo& adInfo, bool result) = 0;
    // A full-screen ad ended: true when it paid out (rewarded) or closed (interstitial).
    virtual void OnAdsComplete(const AdInfo& adInfo, bool result) = 0;
    // The profile's count of viewed ads after a counted view.
    virtual void OnAdsViewed(int totalCount) = 0;
};

} // namespace Talvik
