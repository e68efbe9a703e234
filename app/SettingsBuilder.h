#pragma once
// Builds the settings screen from content/ui/settings.json: sound, vibration and battery-saving
// switches, the language choice, and the close button that steps back to the lobby.
#include <functional>

namespace engine {
class World;
}

namespace Talvik {
class LanguageSelectUI;
class SettingsUI;
class TargetFrameRate;
}

namespace pond {

class GameAssets;

struct SettingsScreen {
    Talvik::SettingsUI* screen = nullptr;
    // Null when the layout could not be read (the screen is then empty and steps back on Esc).
    Talvik::LanguageSelectUI* languages = nullptr;
};

// Without a frame-rate setter the battery switch is hidden. A layout that cannot be read is logged.
SettingsScreen BuildSettings(engine::World& world, GameAssets& assets, Talvik::TargetFrameRate* frameRate);

} // namespace pond
