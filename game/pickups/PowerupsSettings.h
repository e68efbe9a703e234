#pragma once
// The shared table of pick-up records. Every pick-up on the water carries only the id of one record.
#include "game/pickups/PowerupType.h"

#include <string>
#include <vector>

namespace engine {
class JsonView;
}

namespace Talvik::PondRush {

struct PowerupData {
    int id = 0;
    PowerupType powerupType = PowerupType::Speed;
    // Speed: bonus added to the mover's speed (units per second). Math types: the amount, truncated. Unused by Magnet.
    float power = 1.0f;
    // Seconds the type's timer runs.
    float duration = 1.0f;
};

class PowerupsSettings {
public:
    // Ids that the match start hands out as boosters; the table must define them.
    static constexpr int kStartSpeedBoosterId = 1;
    static constexpr int kStartMagnetBoosterId = 2;

    std::vector<PowerupData> powerups;

    // First record with that id or type, in table order; nullptr when there is none.
    const PowerupData* GetPowerupById(int id) const;
    const PowerupData* GetPowerupByType(PowerupType type) const;

    // Reads {"powerups": [{"id", "type", "power", "duration"}, ...]}. Throws engine::ContentError for a
    // malformed table: duplicate ids, unknown types, a missing start booster id, negative durations,
    // math amounts below 1.
    static PowerupsSettings FromJson(const engine::JsonView& root);
    // Loads a file under the content root; on any error logs it and returns an empty table, so pick-ups
    // are then ignored with a warning instead of bringing the game down.
    static PowerupsSettings Load(const std::string& relativePath = "powerups.json");
};

} // namespace Talvik::PondRush
