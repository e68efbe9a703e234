#pragma once
// The callbacks the ad service delivers, one set per ad format. All of them arrive on the main
// thread, from the service's own tick, never from inside the call that caused them.
#include "game/services/AdInfo.h"

#include <functional>
#include <string>

namespace Talvik {

// Interstitials and rewarded videos. rewardReceived is used by rewarded videos only: it comes
// before hidden, and only when the video was watched to the end.
struct FullscreenAdCallbacks {
    std::function<void(const std::string& adUnitId, const AdInfo&)> loaded;
    std::function<void(const std::string& adUnitId, const AdError&)> loadFailed;
    std::function<void(const std::string& adUnitId, const AdInfo&)> displayed;
    std::function<void(const std::string& adUnitId, const AdError&, const AdInfo&)> displayFailed;
    std::function<void(const std::string& adUnitId, const AdInfo&)> clicked;
    std::function<void(const std::string& adUnitId, const AdInfo&)> revenuePaid;
    std::function<void(const std::string& adUnitId, const AdInfo&)> hidden;
    std::function<void(const std::string& adUnitId, const AdReward&, const AdInfo&)> rewardReceived;
};

struct BannerAdCallbacks {
    std::function<void(const std::string& adUnitId, const AdInfo&)> loaded;
    std::function<void(const std::string& adUnitId, const AdError&)> loadFailed;
    std::function<void(const std::string& adUnitId, const AdInfo&)> clicked;
    std::function<void(const std::string& adUnitId, const AdInfo&)> revenuePaid;
    std::function<void(const std::string& adUnitId, const AdInfo&)> expanded;
    std::function<void(const std::string& adUnitId, const AdInfo&)> collapsed;
};

} // namespace Talvik
