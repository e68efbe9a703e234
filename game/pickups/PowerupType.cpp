/*
 * Converts powerup types to names and back by searching one shared table, so both directions
 * agree.
 */
#include "game/pickups/PowerupType.h"

#include <array>
#include <utility>

namespace Talvik::PondRush {

namespace {
// The names are string literals, so the views handed out stay valid for the whole run.
constexpr std::array<std::pair<PowerupType, std::string_view>, 5> kNames{{
    {PowerupType::Speed, "Speed"},
    {PowerupType::Magnet, "Magnet"},
    {PowerupType::MathPlus, "MathPlus"},
    {PowerupType::MathMinus, "MathMinus"},
    {PowerupType::MathMultiply, "MathMultiply"},
}};
} // namespace

std::string_view PowerupTypeName(PowerupType type) {
    for (const auto& [t, name] : kNames)
        if (t == type) return name;
    return "Unknown";
}

// The match is exact and case-sensitive: "speed" gives an empty result, and so does "Unknown".
std::optional<PowerupType> PowerupTypeFromName(std::string_view name) {
    for (const auto& [t, n] : kNames)
        if (n == name) return t;
    return std::nullopt;
}

} // namespace Talvik::PondRush
