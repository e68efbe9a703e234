#pragma once
#include <cstdint>
#include <string>

namespace pond {

// Everything the command line can set.
struct AppOptions {
    bool headless = false;
    int frames = 0;
    std::uint64_t seed = 1;
    std::string storePath;
    // How long to wait for another game to let go of the store before refusing to start.
    double storeWaitSeconds = 0.0;
    std::string contentDir;
    bool verbose = false;
    // Headless runner.
    int matches = 3;
    bool json = false;
    // Checks the match invariants after every frame; a broken one ends the run with an error.
    bool checkInvariants = false;
    // What the results autopilot does with the reward multiplier: "never", "always" or "random" (per match).
    std::string rewarded = "never";
    int level = 0; // > 0 plays this level number instead of the profile's
    // One of the nine language codes ("EN", "RU", ...); empty: the system's.
    std::string language;
};

} // namespace pond
