/*
 * Reads the services' settings from JSON into a plain struct. The analytics block and each section
 * in it may be absent and then leave empty keys, but one that is present must be an object. The
 * review block has to supply its winsToShow array, which may be empty. Load replaces the whole
 * result on an error, so keys read before the bad field are not kept.
 */
#include "game/services/ServicesSettings.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"

#include <optional>

namespace Talvik::Utils {
namespace {

std::string Key(const engine::JsonView& section, const std::string& name) {
    // A missing key becomes an empty string, which the logging back-ends report as not configured.
    if (!section.Has(name)) return "";
    return section.String(name);
}

} // namespace

ServicesSettings ServicesSettings::FromJson(const engine::JsonView& root) {
    ServicesSettings s;
    if (root.Has("analytics")) {
        const engine::JsonView a = root["analytics"];
        if (!a.isObject()) a.Fail("expected an object");
        // An absent section gives nullopt and leaves its keys empty; one of the wrong type fails
        // instead of being taken for absent.
        auto section = [&a](const std::string& name) -> std::optional<engine::JsonView> {
            if (!a.Has(name)) return std::nullopt;
            engine::JsonView v = a[name];
            if (!v.isObject()) v.Fail("expected an object");
            return v;
        };
        if (auto p = section("progression")) {
            s.analytics.progressionGameKey = Key(*p, "gameKey");
            s.analytics.progressionSecretKey = Key(*p, "secretKey");
        }
        if (auto p = section("param")) s.analytics.paramAppId = Key(*p, "appId");
        if (auto p = section("social")) s.analytics.socialAppId = Key(*p, "appId");
        if (auto p = section("attribution")) {
            s.analytics.attributionDevKey = Key(*p, "devKey");
            s.analytics.attributionAppId = Key(*p, "appId");
        }
    }
    const engine::JsonView review = root["review"];
    const engine::JsonView wins = review["winsToShow"];
    if (!wins.isArray()) wins.Fail("expected an array of win counts");
    for (std::size_t i = 0; i < wins.size(); ++i) {
        // The accepted range starts at 1, so an entry of 0 is an error and not a prompt before the
        // first win.
        const int win = wins[i].AsInt({1, 1000000});
        s.winsToShow.push_back(win);
    }
    s.debugShowAlways = review.Bool("debugShowAlways", false);
    return s;
}

ServicesSettings ServicesSettings::Load(const std::string& relativePath) {
    return engine::LoadOptional(relativePath, "ServicesSettings", "analytics without keys and no review prompt",
                                FromJson, [] { return ServicesSettings{}; });
}

} // namespace Talvik::Utils
