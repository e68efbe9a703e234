#pragma once
#include "app/AppOptions.h"
#include "game/ui/ScreenType.h"

#include <string>

namespace pond {

// What only the window needs.
struct DesktopOptions {
    std::string screenshot; // write the last frame here as a PNG
    bool autoplay = false;  // an autopilot steers the player's joystick
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    int targetFps = -1; // -1: the game's frame-rate setting (60 until it says otherwise); 0: uncapped
    bool demo = false; // start in the stand-in demo scene
    bool debugOverlay = false; // frame statistics at the top-left corner (F3 toggles)
    // A screen shown half a second in, once the lobby is up: "skins", "settings" or a screen type
    // name ("UnitSkins", "Settings", ...); see ResolveScreenName.
    std::string screen;
    // Steps of a scripted run ("lobby,skins,match:30,results"); one picture per step into screenshotDir.
    std::string script;
    std::string screenshotDir = "screenshots";
    // Render every skin's icon into this folder and exit.
    std::string renderSkinIcons;
    std::string showAd;        // "rewarded", "interstitial" or "banner": shown once one has loaded
};

// The screen type a --screen name stands for: "skins", "settings" or any screen type name. False for
// an unknown name.
bool ResolveScreenName(const std::string& name, Talvik::ScreenType& type);

// --render-skin-icons: writes every skin's icon into `folder` with a hidden window's GL context.
// Returns the exit code.
int RenderSkinIconsInto(const std::string& folder);

// Runs the game in a window. Returns the exit code, or -1 when no window can be opened here (`why` says
// why), so the caller can fall back to the headless runner.
int RunDesktop(const AppOptions& options, const DesktopOptions& desktop, std::string& why);

} // namespace pond
