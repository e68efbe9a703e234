#pragma once
// The standard easing curves, by enumeration and by name (content files name them).
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// t is clamped to [0, 1]; every ease maps 0 to 0 and 1 to (within rounding) 1. Back and elastic
// curves leave [0, 1] in between.
float EaseValue(Ease ease, float t);

// "OutBack" as in the enumeration; case, '-', '_', spaces and a leading "ease" are ignored, so
// "out-back", "out_back" and "easeOutBack" name the same curve. None for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
const char* EaseName(Ease ease);

// How a tween repeats: from the start each cycle, back and forth, or each cycle building on the last.
enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };
std::optional<LoopType> LoopTypeFromName(std::string_view name);
const char* LoopTypeName(LoopType type);

} // namespace engine
