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
    std::string contentDir;
    bool verbose = false;
    // Headless runner.
    int matches = 3;
    bool json = false;
    int level = 0; // > 0 plays this level number instead of the profile's
    // One of the nine language codes ("EN", "RU", ...); empty: the system's.
    std::string language;
};

} // namespace pond
