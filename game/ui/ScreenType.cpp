/*
 * Converts between screen types and names by using the enum value as an index into one table, so
 * the table must keep the enum's order with Count last.
 */
#include "game/ui/ScreenType.h"

#include <cstring>

namespace Talvik {

namespace {
constexpr const char* kNames[] = {"Lobby",     "Shop",      "Settings", "Gameplay", "LevelCompleted", "GameLogo",
                                  "UnitUpgrade", "UnitSkins", "NewSkin",  "PlayerUpgrades", "Count"};
} // namespace

const char* ScreenTypeName(ScreenType type) {
    // A cast value outside the enum, such as 11, must not index the table.
    const int i = static_cast<int>(type);
    return i >= 0 && i <= static_cast<int>(ScreenType::Count) ? kNames[i] : "Count";
}

bool ParseScreenType(const char* name, ScreenType& out) {
    // Count is included, so the text "Count" returns true.
    for (int i = 0; i <= static_cast<int>(ScreenType::Count); ++i)
        if (name != nullptr && std::strcmp(name, kNames[i]) == 0) {
            out = static_cast<ScreenType>(i);
            return true;
        }
    out = ScreenType::Count;
    return false;
}

} // namespace Talvik
