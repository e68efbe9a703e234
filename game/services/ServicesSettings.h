#pragma once
// Configuration of the long-lived services (content/services.json): the analytics SDKs' keys and the
// review prompt's win counts.
#include "game/services/AnalyticsKeys.h"

#include <string>
#include <vector>

namespace engine {
class JsonView;
}

namespace Talvik::Utils {

struct ServicesSettings {
    AnalyticsKeys analytics;
    // Win counts after which the review prompt is prepared; empty: never.
    std::vector<int> winsToShow;
    bool debugShowAlways = false;

    // Throws engine::ContentError naming the bad field.
    static ServicesSettings FromJson(const engine::JsonView& root);
    // Logs and falls back to no keys and no review prompt on a missing or malformed file.
    static ServicesSettings Load(const std::string& relativePath = "services.json");
};

} // namespace Talvik::Utils
