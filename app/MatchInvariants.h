#pragma once
// Checks that must hold after every tick of a match, for the soak runs: read-only, so a checked run
// plays exactly as an unchecked one.
#include <string>
#include <vector>

namespace pond {

class GameAssets;

// Every agent registered under its own id, with a power of at least 1 and a finite position; every
// free toy free, where the toy registry keeps it, and every tail toy owned by its tail's agent, none
// in two lists; coins never below 0.
// Returns one line per broken rule (empty: all hold).
std::vector<std::string> CheckMatchInvariants(const GameAssets& assets);

} // namespace pond
