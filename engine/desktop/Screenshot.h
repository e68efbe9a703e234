#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes RGBA rows (top first) as a PNG. False with `why` on failure.
bool SavePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height, std::string& why);

} // namespace engine
