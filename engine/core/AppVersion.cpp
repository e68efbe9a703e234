#include "engine/core/AppVersion.h"

// Set for this file alone by the build, so a new version recompiles one file.
#ifndef POND_APP_VERSION
#error "POND_APP_VERSION comes from the build"
#endif

namespace engine {

std::string_view AppVersion() { return POND_APP_VERSION; }

} // namespace engine
