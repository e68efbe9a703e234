/*
 * Loads the list of level ranges and answers which world a level belongs to and which one follows.
 * Loading insists on contiguous ranges from level 1, and the lookups rely on that order. A level
 * past the last range is first folded back into the repeating tail, and then the ranges are
 * searched for it. The fields are public, so the lookups also cope with an empty list or an
 * out-of-range cycle index.
 */
#include "game/match/GameBalance.h"

#include <string>

namespace Talvik::PondRush {

GameBalance GameBalance::FromJson(const engine::JsonView& view) {
    GameBalance balance;
    engine::JsonView worlds = view["worlds"];
    if (!worlds.isArray() || worlds.size() == 0) worlds.Fail("expected a non-empty array of worlds");
    int expectedFirst = 1;
    for (std::size_t i = 0; i < worlds.size(); ++i) {
        engine::JsonView w = worlds[i];
        WorldBalance world{w.Int("firstLevelIndex", {1, 1000000}), w.Int("lastLevelIndex", {1, 1000000}),
                           w.Int("poolId", {0, 1000000})};
        if (world.firstLevelIndex != expectedFirst)
            w["firstLevelIndex"].Fail("expected " + std::to_string(expectedFirst) +
                                      " (worlds must cover the levels from 1 without gaps or overlaps)");
        if (world.lastLevelIndex < world.firstLevelIndex)
            w["lastLevelIndex"].Fail("must not be below firstLevelIndex");
        // The next range has to start right here: after 1 to 5, a world starting at 7 leaves a gap
        // and one starting at 5 overlaps, and both are refused.
        expectedFirst = world.lastLevelIndex + 1;
        balance.worlds.push_back(world);
    }
    balance.cycledWorldIndex = view.Int("cycledWorldIndex");
    if (balance.cycledWorldIndex < 0 || balance.cycledWorldIndex >= static_cast<int>(balance.worlds.size()))
        view["cycledWorldIndex"].Fail("must name one of the worlds");
    return balance;
}

GameBalance GameBalance::Load(const std::string& relativePath) {
    const engine::ContentFile file = engine::ContentFile::Load(relativePath);
    return FromJson(file.root()["gameBalance"]);
}

int GameBalance::GetCycledLevelIndex(int levelIndex) const {
    if (worlds.empty()) return levelIndex;
    const int last = worlds.back().lastLevelIndex;
    if (levelIndex <= last) return levelIndex;
    // An index naming no world falls back to the first one, so the whole list repeats.
    const int cycled = cycledWorldIndex >= 0 && cycledWorldIndex < static_cast<int>(worlds.size()) ? cycledWorldIndex : 0;
    const int first = worlds[static_cast<std::size_t>(cycled)].firstLevelIndex;
    const int length = last - first + 1;
    if (length <= 0) return levelIndex;
    // With ranges 1-5, 6-10 and 11-20 and cycle index 1, the tail is 6 to 20, 15 levels long.
    // Level 21 becomes 6, level 35 becomes 20 and level 36 is 6 again.
    return first + (levelIndex - last - 1) % length;
}

std::optional<GameBalance::WorldBalance> GameBalance::GetWorldByLevelIndex(int levelIndex) const {
    const int cycled = GetCycledLevelIndex(levelIndex);
    for (const WorldBalance& w : worlds)
        if (w.firstLevelIndex <= cycled && cycled <= w.lastLevelIndex) return w;
    return std::nullopt;
}

int GameBalance::GetNextWorldId(int currentWorldId) const {
    if (worlds.empty()) return currentWorldId;
    std::size_t i = 0;
    while (i < worlds.size() && worlds[i].poolId != currentWorldId) ++i;
    // An id that is not in the list leaves i at the end, so it is treated like the last world and
    // continues at the cycle start.
    if (i + 1 < worlds.size()) return worlds[i + 1].poolId;
    const std::size_t cycled =
        cycledWorldIndex >= 0 && cycledWorldIndex < static_cast<int>(worlds.size()) ? static_cast<std::size_t>(cycledWorldIndex) : 0;
    return worlds[cycled].poolId;
}

} // namespace Talvik::PondRush
