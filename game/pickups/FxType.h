#pragma once
#include <string>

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

} // namespace Talvik::PondRush
