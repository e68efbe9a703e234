#pragma once
namespace Talvik {

// The full screens of the game scene; Count means no screen (no request pending, no debug screen).
enum class ScreenType {
    Lobby = 0,
    Shop = 1,
    Settings = 2,
    Gameplay = 3,
    LevelCompleted = 4,
    GameLogo = 5,
    UnitUpgrade = 6,
    UnitSkins = 7,
    NewSkin = 8,
    PlayerUpgrades = 9,
    Count = 10,
};

// The type's name as authored content spells it ("Lobby", "LevelCompleted", ...); "Count" for Count.
const char* ScreenTypeName(ScreenType type);
// Count (and false) for an unknown name.
bool ParseScreenType(const char* name, ScreenType& out);

} // namespace Talvik
