#pragma once
#include "app/AppOptions.h"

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
    std::string screen; // a screen to open shortly after start ("skins"), for looking at it
    std::string openScreen;    // a screen type name ("Settings") requested once the game scene runs
    std::string showAd;        // "rewarded", "interstitial" or "banner": shown once one has loaded
};

// Runs the game in a window. Returns the exit code, or -1 when no window can be opened here (`why` says
// why), so the caller can fall back to the headless runner.
int RunDesktop(const AppOptions& options, const DesktopOptions& desktop, std::string& why);

} // namespace pond
