#pragma once
#include "app/AppOptions.h"

namespace pond {

// Runs the game loop without a window, with a fixed frame delta. Returns the process exit code.
int RunHeadless(const AppOptions& options);

} // namespace pond
