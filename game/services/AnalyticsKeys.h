#pragma once
// The analytics SDKs' keys and application ids, from configuration. Never logged.
#include <string>

namespace Talvik::Utils {

struct AnalyticsKeys {
    std::string progressionGameKey;
    std::string progressionSecretKey;
    std::string paramAppId;
    std::string socialAppId;
    std::string attributionDevKey;
    std::string attributionAppId;
};

} // namespace Talvik::Utils
