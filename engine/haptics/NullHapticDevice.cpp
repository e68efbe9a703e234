#include "engine/haptics/NullHapticDevice.h"

#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

NullHapticDevice::NullHapticDevice() { _pulses.reserve(kKeptPulses); }

void NullHapticDevice::Pulse(int millis) {
    _pulses.push_back(millis);
    // Formatted on the stack: a pulse comes with a kill or a pick-up in the middle of a match.
    char line[80];
    std::snprintf(line, sizeof line, "haptics: pulse of %d ms (no vibration motor)", millis);
    Log::Debug(line);
}

} // namespace engine
