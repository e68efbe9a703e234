#pragma once
// The settings screen over the lobby: sound, vibration and battery-saving switches and the language.
// Back (its close button, Esc, a controller's back) returns to the lobby.
#include "game/ui/SingleScreen.h"

namespace Talvik {

class SettingsUI : public SingleScreen {
public:
    SettingsUI() { backNavigation = true; }
    ScreenType GetScreenType() const override { return ScreenType::Settings; }
};

} // namespace Talvik
