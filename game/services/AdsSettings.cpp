/*
 * Reads the ad account and pacing numbers from JSON and lets them through only when they are well
 * formed. Load opens the content file and hands its root to FromJson, which fails on the first bad
 * identifier. Load turns such a content error into a log line and a default-built settings object,
 * so callers get either a fully checked set or one with empty identifiers.
 */
#include "game/services/AdsSettings.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>

namespace Talvik {

bool AdsSettings::IsValidSdkKey(std::string_view key) {
    return key.size() == 86 && std::all_of(key.begin(), key.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
           });
}

bool AdsSettings::IsValidAdUnitId(std::string_view id) {
    return id.size() == 16 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

AdsSettings AdsSettings::FromJson(const engine::JsonView& root) {
    AdsSettings s;
    if (!root.isObject()) root.Fail("must be an object");
    s.sdkKey = root.String("sdkKey");
    if (!IsValidSdkKey(s.sdkKey)) root["sdkKey"].Fail("must be 86 letters, digits or underscores");
    // The two arrays are parallel: entry i of units names the JSON field stored through entry i of
    // targets, so both need the same order and length as the loop.
    const char* units[] = {"rewardedAdUnitId", "interstitialAdUnitId", "bannerAdUnitId"};
    std::string* targets[] = {&s.rewardedAdUnitId, &s.interstitialAdUnitId, &s.bannerAdUnitId};
    for (int i = 0; i < 3; ++i) {
        *targets[i] = root.String(units[i]);
        if (!IsValidAdUnitId(*targets[i])) root[units[i]].Fail("must be 16 lower-case hexadecimal digits");
    }
    s.interstitialLevel = root.Int("interstitialLevel", s.interstitialLevel, {0, 1000000});
    s.bannerLevel = root.Int("bannerLevel", s.bannerLevel, {0, 1000000});
    s.interstitialBlockSeconds = root.Float("interstitialBlockSeconds", s.interstitialBlockSeconds, {0.0f, 86400.0f});
    // At the upper limit of 16 the longest retry delay is 2^16 = 65536 seconds, about 18 hours.
    s.retryMaxExponent = root.Int("retryMaxExponent", s.retryMaxExponent, {0, 16});
    return s;
}

std::string AdsSettings::LoggableError(const std::string& error) {
    // "bad token; last read: abc" becomes "bad token"; a message without the marker passes
    // unchanged.
    const std::size_t quote = error.find("; last read:");
    return quote == std::string::npos ? error : error.substr(0, quote);
}

AdsSettings AdsSettings::Load(const std::string& relativePath) {
    // Not LoadOptional: the parser's "last read" excerpt may quote a key, so the error is cut before it.
    try {
        return FromJson(engine::ContentFile::Load(relativePath).root());
    } catch (const engine::ContentError& e) {
        engine::Log::Error("ADS_MANAGER: ad settings not loaded, ads stay off: " + LoggableError(e.what()));
        return AdsSettings{};
    }
}

} // namespace Talvik
