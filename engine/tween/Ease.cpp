/*
 * Turns progress through a tween into eased progress, and converts curve and loop types to and
 * from their text names. EaseValue clamps its input and picks one formula per curve, with the
 * bounce curves all built from a single helper. Both lookups by name compare normalized spellings,
 * so case and punctuation do not matter. Nothing here keeps state, so calls may come in any order.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// The sine's period as an angle factor: a third of a turn for each 0.1 of t, so one swing lasts
// 0.3 of the tween.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// Four parabolas, each shifted to its own lowest point and raised so that neighbours meet at 1.
// This works because n equals d * d: at t = 1/d the first arc gives 1, and the second gives 0.25 +
// 0.75 = 1. Changing one constant alone opens a jump between arcs.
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

// The order must match the values of Ease, since EaseName indexes this table and EaseFromName
// casts the index back. An entry left out would leave a null pointer at the end, which Normalized
// cannot take.
constexpr std::array<const char*, kEaseCount> kNames{
    "Linear",    "InSine",    "OutSine",    "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",  "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",    "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",    "OutBack",    "InOutBack",    "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce", "InOutBounce",
};

// Lower case letters and digits only, without a leading "ease".
std::string Normalized(std::string_view name) {
    std::string out;
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)) != 0)
            out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    // Runs after the filtering, so "Ease.InOut-Quad" and "easeInOutQuad" both become "inoutquad".
    // A bare "ease" is kept whole.
    if (out.size() > 4 && out.compare(0, 4, "ease") == 0) out.erase(0, 4);
    return out;
}

} // namespace

float EaseValue(Ease ease, float t) {
    // Progress outside the range holds at the ends: 1.3 eases as 1. The results may still leave
    // 0..1 in the Back and Elastic curves.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine: return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) * 0.5f;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) * 0.5f;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
    // The first half is the In curve at double speed and half height, the second its mirror image:
    // t = 0.25 gives 0.0625 and t = 0.75 gives 0.9375. The other InOut powers follow the same
    // pattern.
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::InOutQuart: return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) * 0.5f;
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: return 1.0f - std::pow(1.0f - t, 5.0f);
    case Ease::InOutQuint:
        return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) * 0.5f;
    // The power alone would start at 2^-10, about 0.001, so zero is returned explicitly.
    case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        if (t <= 0.0f) return 0.0f;
        if (t >= 1.0f) return 1.0f;
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
    case Ease::InCirc: return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    case Ease::OutCirc: return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t))) * 0.5f
                        : (std::sqrt(std::max(0.0f, 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f))) + 1.0f) * 0.5f;
    // Dips below zero before rising: t = 0.5 gives about -0.088.
    case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
        return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) * 0.5f
                        : (std::pow(2.0f * t - 2.0f, 2.0f) * ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) +
                           2.0f) *
                              0.5f;
    case Ease::InElastic:
        if (t <= 0.0f) return 0.0f;
        if (t >= 1.0f) return 1.0f;
        return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElastic);
    case Ease::OutElastic:
        // The end is pinned because the decaying wave is still about 0.0005 off at t = 1.
        if (t <= 0.0f) return 0.0f;
        if (t >= 1.0f) return 1.0f;
        return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElastic) + 1.0f;
    case Ease::InOutElastic:
        if (t <= 0.0f) return 0.0f;
        if (t >= 1.0f) return 1.0f;
        // Both halves give 0.5 at t = 0.5, where the sine's angle is a quarter turn back; the
        // 11.125 offset and kElasticInOut must change together.
        return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut)) * 0.5f
                        : std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut) * 0.5f +
                              1.0f;
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached only by a value outside the enum, which then eases linearly, in line with the name
    // EaseName gives it.
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    const std::string wanted = Normalized(name);
    // Table names go through Normalized too, so both sides compare in the same form; an unknown
    // name yields nullopt.
    for (int i = 0; i < kEaseCount; ++i)
        if (Normalized(kNames[static_cast<std::size_t>(i)]) == wanted) return static_cast<Ease>(i);
    return std::nullopt;
}

const char* EaseName(Ease ease) {
    const auto i = static_cast<std::size_t>(ease);
    return i < kNames.size() ? kNames[i] : "Linear";
}

std::optional<LoopType> LoopTypeFromName(std::string_view name) {
    // Shares the curve names' normalization, so "Yo-Yo" is accepted, and so is a leading "ease".
    const std::string wanted = Normalized(name);
    if (wanted == "restart") return LoopType::Restart;
    if (wanted == "yoyo") return LoopType::Yoyo;
    if (wanted == "incremental") return LoopType::Incremental;
    return std::nullopt;
}

const char* LoopTypeName(LoopType type) {
    switch (type) {
    case LoopType::Restart: return "Restart";
    case LoopType::Yoyo: return "Yoyo";
    case LoopType::Incremental: return "Incremental";
    }
    return "Restart";
}

} // namespace engine
