/*
 * Reads upgrade steps from JSON into an ordered table and answers what the step out of a given
 * unit level costs. Load hands FromJson to the content loader, and GetUnitUpgradePrice works on
 * whatever table results, even an empty one.
 */
#include "game/profile/UnitLevelups.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"

namespace Talvik {

UnitLevelups UnitLevelups::FromJson(const engine::JsonView& root) {
    engine::JsonView list = root["levels"];
    if (!list.isArray()) list.Fail("must be an array of unit levels");
    UnitLevelups table;
    for (std::size_t i = 0; i < list.size(); ++i) {
        engine::JsonView entry = list[i];
        UnitParameterLevel level;
        // The lower bound of 1 keeps 0 free for GetUnitUpgradePrice to mean that no step exists.
        level.price = entry.Int("price", {1, 100000000});
        const std::string type = entry.String("type", "SpeedPowerupDuration");
        if (type == "SpeedPowerupDuration")
            level.parameter.type = UnitParameterType::SpeedPowerupDuration;
        else if (type == "MagnetDuration")
            level.parameter.type = UnitParameterType::MagnetDuration;
        else
            entry["type"].Fail("unknown unit parameter '" + type + "'");
        level.parameter.value = entry.Float("value", 0.0f, {0.0f, 3600.0f});
        table.levels.push_back(level);
    }
    return table;
}

UnitLevelups UnitLevelups::Load(const std::string& relativePath) {
    return engine::LoadOptional(relativePath, "UnitLevelups", "unit upgrades disabled", FromJson,
                                [] { return UnitLevelups{}; });
}

int UnitLevelups::GetUnitUpgradePrice(int unitLevel) const {
    // With three entries, level 1 reads levels[0] and level 3 reads levels[2]; level 4, the
    // highest, gives 0.
    if (unitLevel < 1 || unitLevel > static_cast<int>(levels.size())) return 0;
    return levels[static_cast<std::size_t>(unitLevel - 1)].price;
}

} // namespace Talvik
