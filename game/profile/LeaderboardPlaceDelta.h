#pragma once
// The on-device leaderboard: the starting place and how far a match place moves the player.
#include <string>
#include <vector>

namespace engine {
class JsonView;
class Random;
} // namespace engine

namespace Talvik {

class LeaderboardPlaceDelta {
public:
    struct Range {
        int x = 0; // smallest value
        int y = 1; // first value past the range
    };

    int defaultPlace = 10000;
    // Entry i belongs to match place i + 1; the last entry also serves every place beyond.
    std::vector<Range> deltas;

    // {"defaultPlace": 10000, "deltas": [[50, 100], ...]}; at least one pair, each with x < y.
    static LeaderboardPlaceDelta FromJson(const engine::JsonView& root);
    static LeaderboardPlaceDelta Load(const std::string& relativePath = "place_deltas.json");

    int GetDefaultPlace() const { return defaultPlace; }
    // Places moved up (positive) or down (negative) after finishing a match at roundRank; never
    // moves above place 1. An empty table gives 0.
    int GetPlaceDelta(int oldPlace, int roundRank, engine::Random& random) const;
};

} // namespace Talvik
