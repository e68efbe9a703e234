/*
 * Maps linear progress to eased progress and turns authored names into the easing and loop enums.
 * The curves run from 0 to 1; the Back ones leave that range on the way. Names match exactly, case
 * included, and an unknown one yields nullopt, leaving the fallback to the caller.
 */
#include "game/look/Easing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace Talvik::Animations {
namespace {

constexpr float kPi = 3.14159265358979f;
// Sets how far the Back curves overshoot: about 0.1 of the range.
constexpr float kBack = 1.70158f;

// Four parabolas of equal steepness that meet at height 1, with low points at 0.75, 0.9375 and
// 0.984375 after the first. For t = 0.5 the second applies: t becomes about -0.045 and the result
// is 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Keep the size equal to the number of entries: a missing entry would leave a null name for
// ParseEase to compare.
const std::array<std::pair<const char*, Ease>, 14> kEaseNames{{
    {"Linear", Ease::Linear},       {"InSine", Ease::InSine},       {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine}, {"InQuad", Ease::InQuad},       {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic},     {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InBack", Ease::InBack},     {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack}, {"OutBounce", Ease::OutBounce},
}};

} // namespace

float EaseValue(Ease ease, float t) {
    // Progress outside the range holds the end values, so a late last frame does not run past the
    // end.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine: return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) * 0.5f;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    // The second half mirrors the first: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) * 0.5f;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
    case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
        // Each half is scaled to half the height, which would halve the overshoot too; the larger
        // constant keeps it near 0.1.
        constexpr float c = kBack * 1.525f;
        return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((c + 1.0f) * 2.0f * t - c)) * 0.5f
                        : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) * 0.5f;
    }
    case Ease::OutBounce: return OutBounce(t);
    }
    // Reached only by a value outside the cases, which then eases linearly.
    return t;
}

std::optional<Ease> ParseEase(const std::string& name) {
    for (const auto& [text, ease] : kEaseNames)
        if (name == text) return ease;
    return std::nullopt;
}

std::optional<LoopType> ParseLoopType(const std::string& name) {
    if (name == "Restart") return LoopType::Restart;
    if (name == "Yoyo") return LoopType::Yoyo;
    if (name == "Incremental") return LoopType::Incremental;
    return std::nullopt;
}

} // namespace Talvik::Animations
