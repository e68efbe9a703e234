#pragma once
// Maps the player's level number to a world (a pool template). Numbers past the last world repeat
// the tail of the world list that starts at cycledWorldIndex.
#include "engine/content/Content.h"

#include <optional>
#include <vector>

namespace Talvik::PondRush {

class GameBalance {
public:
    struct WorldBalance {
        int firstLevelIndex = 1;
        int lastLevelIndex = 1;
        int poolId = 0;
    };

    std::vector<WorldBalance> worlds;
    int cycledWorldIndex = 0;

    // Reads {"worlds": [{"firstLevelIndex", "lastLevelIndex", "poolId"}...], "cycledWorldIndex"}; the
    // worlds must cover 1..last without gaps or overlaps. Throws engine::ContentError otherwise.
    static GameBalance FromJson(const engine::JsonView& view);
    // The "gameBalance" section of the level content.
    static GameBalance Load(const std::string& relativePath = "levels.json");

    int GetCycledLevelIndex(int levelIndex) const;
    std::optional<WorldBalance> GetWorldByLevelIndex(int levelIndex) const;
    int GetNextWorldId(int currentWorldId) const;
};

} // namespace Talvik::PondRush
