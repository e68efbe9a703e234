#pragma once
// The few easing curves the match screen's pulses use; t runs from 0 to 1.
namespace Talvik::PondRush::Easing {

inline constexpr float kBack = 1.70158f;

// Pulls back a little before heading for the goal.
inline float InBack(float t) { return (kBack + 1.0f) * t * t * t - kBack * t * t; }
// Overshoots the goal a little and settles on it.
inline float OutBack(float t) {
    const float u = t - 1.0f;
    return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
}
inline float Linear(float t) { return t; }

} // namespace Talvik::PondRush::Easing
