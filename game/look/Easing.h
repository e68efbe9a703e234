#pragma once
// Standard easing curves for the hand-rolled tweens of the decorative motion.
#include <optional>
#include <string>

namespace Talvik::Animations {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
};

// t in [0, 1] (clamped); 0 maps to 0 and 1 to 1 for every ease.
float EaseValue(Ease ease, float t);
// The ease named as in the enumeration ("OutBack"); none for an unknown name.
std::optional<Ease> ParseEase(const std::string& name);

// How a looping tween repeats: from the start each time, back and forth, or building on the last cycle.
enum class LoopType { Restart, Yoyo, Incremental };
std::optional<LoopType> ParseLoopType(const std::string& name);

} // namespace Talvik::Animations
