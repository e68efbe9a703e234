/*
 * Reads a table of how far a match result moves the player on the leaderboard and draws a move
 * from it. FromJson checks the pairs while reading, Load uses it with an empty table as the
 * substitute, and GetPlaceDelta picks a pair by match place.
 */
#include "game/profile/LeaderboardPlaceDelta.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>

namespace Talvik {

LeaderboardPlaceDelta LeaderboardPlaceDelta::FromJson(const engine::JsonView& root) {
    LeaderboardPlaceDelta table;
    table.defaultPlace = root.Int("defaultPlace", 10000, {1, 100000000});
    engine::JsonView list = root["deltas"];
    if (!list.isArray() || list.size() == 0) list.Fail("must be a non-empty array of [min, max) pairs");
    for (std::size_t i = 0; i < list.size(); ++i) {
        engine::JsonView pair = list[i];
        if (!pair.isArray() || pair.size() != 2) pair.Fail("must be a pair [min, max)");
        Range r{pair[0].AsInt({-100000, 100000}), pair[1].AsInt({-100000, 100000})};
        if (r.y <= r.x) pair.Fail("the second value (first past the range) must be above the first");
        table.deltas.push_back(r);
    }
    return table;
}

LeaderboardPlaceDelta LeaderboardPlaceDelta::Load(const std::string& relativePath) {
    return engine::LoadOptional(relativePath, "LeaderboardPlaceDelta", "the leaderboard place will not move",
                                FromJson, [] { return LeaderboardPlaceDelta{}; });
}

int LeaderboardPlaceDelta::GetPlaceDelta(int oldPlace, int roundRank, engine::Random& random) const {
    if (deltas.empty()) return 0;
    const int last = static_cast<int>(deltas.size()) - 1;
    // With three pairs, rank 1 uses entry 0 and rank 5 uses entry 2; a rank below 1 uses entry 0.
    const int i = std::clamp(roundRank - 1, 0, last);
    const Range& r = deltas[static_cast<std::size_t>(i)];
    // A positive d lowers the place number. From place 30 a draw of 50 is cut to 29, which lands
    // on place 1.
    int d = random.Range(r.x, r.y);
    // Wide arithmetic: a place near the integer limits must not overflow into a wrong answer.
    if (static_cast<long long>(oldPlace) - d < 1) d = oldPlace - 1;
    return d;
}

} // namespace Talvik
