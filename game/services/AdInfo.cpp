#include "game/services/AdInfo.h"

#include <cstdio>

namespace Talvik {

std::string MaskAdIdentifier(const std::string& identifier) {
    if (identifier.empty()) return "<none>";
    constexpr std::size_t kShown = 4;
    const std::string length = std::to_string(identifier.size());
    // Built by appending to one string: GCC 12 at -O3 reports a false overlap (-Wrestrict) for
    // "literal" + std::string temporaries.
    std::string masked;
    // Short values are hidden entirely: their tail would be most of them.
    if (identifier.size() <= kShown * 2) {
        masked.append("<").append(length).append(" chars>");
        return masked;
    }
    masked.append("...").append(identifier, identifier.size() - kShown).append(" (").append(length).append(" chars)");
    return masked;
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
