/*
 * Reads the powerup table from JSON and answers lookups by id or type. FromJson checks each record
 * as it is read, then checks the finished table for the start boosters the game refers to by fixed
 * id. Load wraps it with an empty table as the fallback.
 */
#include "game/pickups/PowerupsSettings.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"

#include <cmath>
#include <set>

namespace Talvik::PondRush {

// The pointer refers into the table itself, so it is good only while the settings object lives and
// its list is unchanged.
const PowerupData* PowerupsSettings::GetPowerupById(int id) const {
    for (const PowerupData& p : powerups)
        if (p.id == id) return &p;
    return nullptr;
}

// Several records may share a type, such as plus gates of 5 and 10; the first in file order is
// returned.
const PowerupData* PowerupsSettings::GetPowerupByType(PowerupType type) const {
    for (const PowerupData& p : powerups)
        if (p.powerupType == type) return &p;
    return nullptr;
}

PowerupsSettings PowerupsSettings::FromJson(const engine::JsonView& root) {
    PowerupsSettings settings;
    engine::JsonView list = root["powerups"];
    if (!list.isArray()) list.Fail("expected an array of powerup records");
    std::set<int> ids;
    for (std::size_t i = 0; i < list.size(); ++i) {
        engine::JsonView rec = list[i];
        PowerupData data;
        data.id = rec.Int("id", {0, 1000000});
        const std::string typeName = rec.String("type");
        std::optional<PowerupType> type = PowerupTypeFromName(typeName);
        if (!type) rec["type"].Fail("unknown powerup type '" + typeName + "'");
        // Relies on Fail not returning, since an unknown name leaves the optional empty.
        data.powerupType = *type;
        // A gate of a million or a booster of an hour is no longer a pick-up but a broken match.
        data.power = rec.Float("power", 1.0f, {-1000.0f, 1000.0f});
        data.duration = rec.Float("duration", 1.0f, {0.0f, 3600.0f});
        if (!std::isfinite(data.power)) rec["power"].Fail("must be a finite number");
        if (!std::isfinite(data.duration) || data.duration < 0.0f) rec["duration"].Fail("must be 0 or more seconds");
        // Amounts are cut to whole numbers when applied, so 1 is the smallest that still has an
        // effect: 0.5 would become 0.
        const bool math = data.powerupType == PowerupType::MathPlus || data.powerupType == PowerupType::MathMinus ||
                          data.powerupType == PowerupType::MathMultiply;
        // The gate label shows the sign and the whole amount; a zero or negative amount would read wrong.
        if (math && data.power < 1.0f) rec["power"].Fail("a math amount must be at least 1");
        // Ids must be unique because GetPowerupById stops at the first match, which would leave a
        // second record with the same id out of reach.
        if (!ids.insert(data.id).second) rec["id"].Fail("duplicate powerup id " + std::to_string(data.id));
        settings.powerups.push_back(data);
    }
    // Runs after the loop because the boosters may stand anywhere in the list. The type is checked
    // too, so an id reused for another kind of powerup is refused at load.
    auto requireBooster = [&](int id, PowerupType type) {
        const PowerupData* p = settings.GetPowerupById(id);
        if (p == nullptr) list.Fail("start booster id " + std::to_string(id) + " is missing");
        if (p->powerupType != type)
            list.Fail("start booster id " + std::to_string(id) + " must be of type " +
                      std::string(PowerupTypeName(type)));
    };
    requireBooster(kStartSpeedBoosterId, PowerupType::Speed);
    requireBooster(kStartMagnetBoosterId, PowerupType::Magnet);
    return settings;
}

PowerupsSettings PowerupsSettings::Load(const std::string& relativePath) {
    // With the empty fallback table each lookup gives nullptr, which PowerupsController logs and
    // ignores. The fallback does not pass through FromJson, so the start booster check does not
    // apply to it.
    return engine::LoadOptional(relativePath, "PowerupsSettings", "no pick-up will have an effect", FromJson,
                                [] { return PowerupsSettings{}; });
}

} // namespace Talvik::PondRush
