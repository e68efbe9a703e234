#pragma once
// The unit level table: the price of every step up.
#include <string>
#include <vector>

namespace engine {
class JsonView;
}

namespace Talvik {

class UnitLevelups {
public:
    enum class UnitParameterType { SpeedPowerupDuration = 0, MagnetDuration = 1 };
    struct UnitParameter {
        UnitParameterType type = UnitParameterType::SpeedPowerupDuration;
        float value = 0.0f;
    };
    struct UnitParameterLevel {
        int price = 0;
        UnitParameter parameter;
    };

    // Entry i is the step from unit level i+1 to i+2.
    std::vector<UnitParameterLevel> levels;

    // {"levels": [{"price": 200, "type": "SpeedPowerupDuration", "value": 1.0}, ...]}; prices above 0.
    static UnitLevelups FromJson(const engine::JsonView& root);
    // On a missing or malformed file logs the error and returns an empty table (level 1 is the top).
    static UnitLevelups Load(const std::string& relativePath = "unit_levels.json");

    int GetUnitMaxLevel() const { return static_cast<int>(levels.size()) + 1; }
    // 0 outside 1 .. levels.size() (so also at the highest level).
    int GetUnitUpgradePrice(int unitLevel) const;
};

} // namespace Talvik
