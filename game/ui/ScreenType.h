#pragma once
namespace Talvik {

// The full screens of the game scene; Count means no screen.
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

} // namespace Talvik
