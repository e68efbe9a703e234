/*
 * Turns the upgrades JSON into a validated table and answers level lookups from it. FromJson
 * places each upgrade at the index of its enum value, whatever the order in the file, and the
 * lookups rely on that position. Load supplies FromJson and Fallback to the content loader, so the
 * table in use has either all four upgrades or none. Lookups cope with both by returning shared
 * empty records or clamping the level, and ApplyLevelupsToUnit builds on them to set booster
 * durations.
 */
#include "game/profile/PlayerLevelups.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/pickups/PowerupsController.h"

#include <algorithm>
#include <optional>

namespace Talvik {

const std::array<const char*, PlayerLevelups::PARAMETERS_COUNT> PlayerLevelups::PARAMETER_LEVEL_POWER = {
    "speed_duration", "magnet_duration", "offline_coins_ph", "start_power"};
const std::array<const char*, PlayerLevelups::PARAMETERS_COUNT> PlayerLevelups::PARAMETER_LEVEL_PRICE = {
    "speed_price", "magnet_price", "coins_price", "start_power_price"};

namespace {

// Indexed by the enum value, so the order must match PlayerParameterType: TypeFromName casts the
// position straight back to the type.
constexpr std::array<const char*, PlayerLevelups::PARAMETERS_COUNT> kTypeNames = {
    "SpeedPowerupDuration", "MagnetDuration", "OfflineCoins", "StartPower"};

// Compares exactly, including case; an unknown name gives nullopt, which FromJson reports as a
// content error.
std::optional<PlayerParameterType> TypeFromName(const std::string& name) {
    for (int i = 0; i < PlayerLevelups::PARAMETERS_COUNT; ++i)
        if (name == kTypeNames[static_cast<std::size_t>(i)]) return static_cast<PlayerParameterType>(i);
    return std::nullopt;
}

} // namespace

PlayerLevelups PlayerLevelups::FromJson(const engine::JsonView& root) {
    engine::JsonView list = root["upgrades"];
    if (!list.isArray()) list.Fail("must be an array of upgrades");
    PlayerLevelups table;
    // Sized up front so that entries can be stored by type index in whatever order the file lists
    // them.
    table.balance.resize(PARAMETERS_COUNT);
    std::array<bool, PARAMETERS_COUNT> seen{};
    for (std::size_t u = 0; u < list.size(); ++u) {
        engine::JsonView entry = list[u];
        const std::string typeName = entry.String("type");
        auto type = TypeFromName(typeName);
        if (!type) entry["type"].Fail("unknown upgrade type '" + typeName + "'");
        const auto index = static_cast<std::size_t>(*type);
        // A second entry would append its levels to those of the first, so duplicates are refused
        // before anything is stored.
        if (seen[index]) entry["type"].Fail("upgrade '" + typeName + "' appears twice");
        seen[index] = true;

        ParameterBalance& parameter = table.balance[index];
        parameter.playerParameterType = *type;
        engine::JsonView levels = entry["levels"];
        if (!levels.isArray() || levels.size() == 0) levels.Fail("must be a non-empty array of levels");
        for (std::size_t l = 0; l < levels.size(); ++l) {
            engine::JsonView level = levels[l];
            LevelBalance b;
            // Level numbers come from the position in the array, not from the file: entry 0
            // becomes level 1.
            b.levelIndex = static_cast<int>(l) + 1;
            b.nextLevelPrice = level.Int("price");
            b.levelPower = level.Int("power");
            const bool last = l + 1 == levels.size();
            if (b.levelPower < 0) level["power"].Fail("must not be negative");
            // A price of 0 ends the table: levels after it could never be bought.
            if (!last && b.nextLevelPrice <= 0) level["price"].Fail("only the last level may have a price of 0");
            if (last && b.nextLevelPrice > 0) level["price"].Fail("the last level must have a price of 0");
            parameter.levels.push_back(b);
        }
    }
    // With duplicates and unknown names already refused, this leaves exactly one entry for each
    // type.
    for (int i = 0; i < PARAMETERS_COUNT; ++i)
        if (!seen[static_cast<std::size_t>(i)])
            list.Fail(std::string("upgrade '") + kTypeNames[static_cast<std::size_t>(i)] + "' is missing");
    return table;
}

PlayerLevelups PlayerLevelups::Load(const std::string& relativePath) {
    return engine::LoadOptional(relativePath, "PlayerLevelups", "upgrades disabled", FromJson, Fallback);
}

PlayerLevelups PlayerLevelups::Fallback() {
    // No levels at all: every query answers the empty level (nothing to buy, nothing granted).
    return PlayerLevelups{};
}

const PlayerLevelups::LevelBalance& PlayerLevelups::EmptyLevel() {
    // The price of 0 makes IsMaxLevel() true, so nothing can be bought. Static, because callers
    // receive a reference.
    static const LevelBalance empty{1, 0, 0};
    return empty;
}

const PlayerLevelups::ParameterBalance& PlayerLevelups::GetParameterByType(PlayerParameterType type) const {
    static const ParameterBalance empty{};
    const auto index = static_cast<std::size_t>(type);
    // Covers the table without entries from Fallback; a negative type also lands here, as the cast
    // makes it a huge index.
    if (index >= balance.size()) return empty;
    return balance[index];
}

// Gives 0 when the table is empty.
int PlayerLevelups::GetMaxLevel(PlayerParameterType type) const {
    return static_cast<int>(GetParameterByType(type).levels.size());
}

const PlayerLevelups::LevelBalance& PlayerLevelups::GetLevelBalance(PlayerParameterType type, int levelIndex) const {
    const auto& levels = GetParameterByType(type).levels;
    // Must come before the clamp, whose upper bound would otherwise be 0, below its lower bound of
    // 1.
    if (levels.empty()) return EmptyLevel();
    // With three levels, a request for 0 gives level 1 and a request for 7 gives level 3, read
    // from entry 2.
    const int clamped = std::clamp(levelIndex, 1, static_cast<int>(levels.size()));
    return levels[static_cast<std::size_t>(clamped - 1)];
}

void PlayerLevelups::ApplyLevelupsToUnit(engine::GameObject& unit, std::span<const int> levels, bool singleUse) const {
    if (levels.empty()) {
        engine::Log::Warning("ApplyLevelupsToUnit: no levels given, unit left alone");
        return;
    }
    // Without levels the lookup below would return a power of 0 and override both boosters with a
    // zero duration.
    if (GetParameterByType(PlayerParameterType::SpeedPowerupDuration).levels.empty()) return;
    const LevelBalance& b = GetLevelBalance(PlayerParameterType::SpeedPowerupDuration, levels[0]);
    // Milliseconds to seconds: a power of 5000 gives 5.0.
    const float duration = static_cast<float>(b.levelPower) * 0.001f;
    auto* powerups = unit.GetComponent<PondRush::PowerupsController>();
    if (powerups == nullptr) return;
    // Both boosters follow the first upgrade; the magnet upgrade's level only shows on its button.
    powerups->AddDurationOverride(PondRush::PowerupType::Speed, duration, singleUse);
    powerups->AddDurationOverride(PondRush::PowerupType::Magnet, duration, singleUse);
}

} // namespace Talvik
