#pragma once
// A looping phase in [0, 1] shared by the cyclic motions.
#include <cmath>

namespace Talvik::Animations {

// Moves the phase on by delta cycles and wraps it back into [0, 1] (also after a long frame).
inline float AdvancePhase(float phase, float delta) {
    phase += delta;
    if (phase > 1.0f || phase < 0.0f) phase -= std::floor(phase);
    return phase;
}

} // namespace Talvik::Animations
