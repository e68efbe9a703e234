#pragma once
// The four player upgrades: per level, its price for the next level and what it gives.
#include <array>
#include <span>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class JsonView;
} // namespace engine

namespace Talvik {

// The value is also the index of the upgrade in the profile's level array and in `balance`.
enum class PlayerParameterType {
    SpeedPowerupDuration = 0, // levelPower: duration of both timed boosters, milliseconds
    MagnetDuration = 1,       // milliseconds, shown on its upgrade button only
    OfflineCoins = 2,         // coins per hour of offline time
    StartPower = 3,           // extra toys in the player's starting tail
};

class PlayerLevelups {
public:
    static constexpr int PARAMETERS_COUNT = 4;

    struct LevelBalance {
        int levelIndex = 1;     // 1-based, as shown to the player
        int nextLevelPrice = 0; // 0 or less marks the last level
        int levelPower = 0;
        bool IsMaxLevel() const { return nextLevelPrice <= 0; }
    };

    struct ParameterBalance {
        PlayerParameterType playerParameterType = PlayerParameterType::SpeedPowerupDuration;
        std::vector<LevelBalance> levels; // entry 0 is level 1
    };

    // Names of the authoring columns (not read by the running game).
    static const std::array<const char*, PARAMETERS_COUNT> PARAMETER_LEVEL_POWER;
    static const std::array<const char*, PARAMETERS_COUNT> PARAMETER_LEVEL_PRICE;

    // One entry per upgrade, indexed by the type value.
    std::vector<ParameterBalance> balance;

    // Reads and validates a table: {"upgrades": [{"type": "SpeedPowerupDuration", "levels":
    // [{"price": 100, "power": 5000}, ...]}, ...]} with all four types, each with at least one level,
    // only the last one with a price of 0. Throws engine::ContentError.
    static PlayerLevelups FromJson(const engine::JsonView& root);
    // Loads content/<relativePath>; on a missing or malformed file logs the error and returns
    // Fallback(), so the game still runs.
    static PlayerLevelups Load(const std::string& relativePath = "upgrades.json");
    // One level per upgrade, no purchases possible.
    static PlayerLevelups Fallback();

    const ParameterBalance& GetParameterByType(PlayerParameterType type) const;
    // levelIndex is 1-based. A level outside the table is clamped into it (callers get the first or
    // the last level, never a crash).
    const LevelBalance& GetLevelBalance(PlayerParameterType type, int levelIndex) const;
    // Number of levels of the upgrade.
    int GetMaxLevel(PlayerParameterType type) const;

    // Sets the speed and magnet booster durations of `unit` (its PowerupsController, if it has one)
    // from the level levels[0] of SpeedPowerupDuration. Only levels[0] is read.
    void ApplyLevelupsToUnit(engine::GameObject& unit, std::span<const int> levels, bool singleUse) const;

private:
    static const LevelBalance& EmptyLevel();
};

} // namespace Talvik
