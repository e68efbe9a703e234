#pragma once
// The publisher's ad account (SDK key, ad unit ids) and the pacing numbers, from content/ads.json.
#include <string>
#include <string_view>

namespace engine {
class JsonView;
}

namespace Talvik {

struct AdsSettings {
    std::string sdkKey;
    std::string rewardedAdUnitId;
    std::string interstitialAdUnitId;
    std::string bannerAdUnitId;
    // Interstitials and the banner wait for this many wins.
    int interstitialLevel = 2;
    int bannerLevel = 3;
    // No interstitial follows a full-screen ad within this many seconds.
    float interstitialBlockSeconds = 30.0f;
    // A failed load is retried after 2^min(retryMaxExponent, failures) seconds.
    int retryMaxExponent = 6;

    // 86 letters, digits or underscores.
    static bool IsValidSdkKey(std::string_view key);
    // 16 lower-case hexadecimal digits.
    static bool IsValidAdUnitId(std::string_view id);

    // Throws engine::ContentError naming the field (never its value).
    static AdsSettings FromJson(const engine::JsonView& root);
    // Logs and returns settings without an account (ads stay off) when the file is missing or bad.
    static AdsSettings Load(const std::string& relativePath = "ads.json");
    // A content error of the ads file as it may be logged: the JSON parser quotes the text it read
    // last, which can be part of an account identifier.
    static std::string LoggableError(const std::string& error);
};

} // namespace Talvik
