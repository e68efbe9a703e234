#pragma once
// The kinds of pick-up effect. The numbers travel as event parameters and key per-type state, so they are fixed.
#include <optional>
#include <string_view>

namespace Talvik::PondRush {

enum class PowerupType : int {
    Speed = 0,
    Magnet = 1,
    MathPlus = 2,
    MathMinus = 3,
    MathMultiply = 4,
};
// How many kinds there are: per-type state is kept in arrays of this length, indexed by the number.
inline constexpr int kPowerupTypeCount = 5;

// "Speed", "Magnet", "MathPlus", "MathMinus", "MathMultiply"; "Unknown" for any other value.
std::string_view PowerupTypeName(PowerupType type);
// The inverse of PowerupTypeName; empty for a name that is not a type.
std::optional<PowerupType> PowerupTypeFromName(std::string_view name);

} // namespace Talvik::PondRush
