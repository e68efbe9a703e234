/*
 * Loads a list of nicknames, refusing blanks and repeats, and picks from it at random. An empty
 * collection is a valid state, used as the substitute in Load, and then a fixed name is returned.
 */
#include "game/profile/NicksCollection.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <set>

namespace Talvik {

NicksCollection NicksCollection::FromJson(const engine::JsonView& root) {
    engine::JsonView list = root["nicks"];
    if (!list.isArray() || list.size() == 0) list.Fail("must be a non-empty array of nicknames");
    NicksCollection collection;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string nick = list[i].AsString();
        if (nick.empty()) list[i].Fail("a nickname must not be empty");
        // A repeated name would be drawn more often than the others. The set takes its copy here,
        // before the string is moved away below.
        if (!seen.insert(nick).second) list[i].Fail("nickname '" + nick + "' appears twice");
        collection.nicks.push_back(std::move(nick));
    }
    return collection;
}

NicksCollection NicksCollection::Load(const std::string& relativePath) {
    return engine::LoadOptional(relativePath, "NicksCollection", "bots will share one name", FromJson,
                                [] { return NicksCollection{}; });
}

const std::string& NicksCollection::GetRandomNick(engine::Random& random) const {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string fallback = "Duck";
    if (nicks.empty()) return fallback;
    return nicks[static_cast<std::size_t>(random.Range(0, static_cast<int>(nicks.size())))];
}

} // namespace Talvik
