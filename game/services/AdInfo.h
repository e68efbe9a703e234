#pragma once
// What the ad service tells about one ad with its callbacks. The ads manager only passes it on.
#include <string>

namespace Talvik {

struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat; // "REWARDED", "INTER" or "BANNER"
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    double revenue = 0.0; // in the publisher's currency; negative when unknown

    // For log lines: the ad unit identifier is shortened (see MaskAdIdentifier).
    std::string ToString() const;
};

struct AdError {
    int code = 0;
    std::string message;

    std::string ToString() const;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// Account identifiers (SDK key, ad unit ids) never go into logs whole: only their last four
// characters and their length, enough to tell two configurations apart.
std::string MaskAdIdentifier(const std::string& identifier);

} // namespace Talvik
