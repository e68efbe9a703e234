#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Talvik::PondRush {

enum class FxType : int {
    MathPlus = 0,
    MathMinus = 1,
    MathMultiply = 2,
    Magnet = 3,
    Speedup = 4,
    DuckyTake = 5,
};

// The enumerator's name ("DuckyTake"); the number for a value outside the list.
std::string FxTypeName(FxType type);
// The inverse of FxTypeName for the six names; empty otherwise.
std::optional<FxType> FxTypeFromName(std::string_view name);

} // namespace Talvik::PondRush
