#include "game/services/AdInfo.h"

#include <cstdio>

namespace Talvik {

std::string MaskAdIdentifier(const std::string& identifier) {
    if (identifier.empty()) return "<none>";
    constexpr std::size_t kShown = 4;
    // Short values are hidden entirely: their tail would be most of them.
    if (identifier.size() <= kShown * 2) return "<" + std::to_string(identifier.size()) + " chars>";
    return "..." + identifier.substr(identifier.size() - kShown) + " (" + std::to_string(identifier.size()) +
           " chars)";
}

std::string AdInfo::ToString() const {
    char money[32];
    std::snprintf(money, sizeof money, "%.6f", revenue);
    return "[AdInfo adUnitIdentifier: " + MaskAdIdentifier(adUnitIdentifier) + ", adFormat: " + adFormat +
           ", networkName: " + networkName + ", networkPlacement: " + networkPlacement +
           ", placement: " + placement + ", creativeIdentifier: " + creativeIdentifier + ", revenue: " + money + "]";
}

std::string AdError::ToString() const {
    return "[AdError code: " + std::to_string(code) + ", message: " + message + "]";
}

} // namespace Talvik
