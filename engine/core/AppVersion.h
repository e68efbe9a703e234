#pragma once
// The application's version as the build names it (the CMake project version, "0.1.0").
#include <string_view>

namespace engine {

std::string_view AppVersion();

} // namespace engine
