#include "engine/haptics/NullHapticDevice.h"

#include "engine/core/Log.h"

#include <string>

namespace engine {

void NullHapticDevice::Pulse(int millis) {
    _pulses.push_back(millis);
    Log::Debug("haptics: pulse of " + std::to_string(millis) + " ms (no vibration motor)");
}

} // namespace engine
