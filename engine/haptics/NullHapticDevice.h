#pragma once
// For machines without a vibration motor (desktop, tests): logs each pulse at debug level and keeps it.
#include "engine/haptics/HapticDevice.h"

#include <cstddef>
#include <vector>

namespace engine {

class NullHapticDevice final : public HapticDevice {
public:
    NullHapticDevice();
    void Init() override { ++_inits; }
    void Pulse(int millis) override;

    const std::vector<int>& pulses() const { return _pulses; }
    int initCount() const { return _inits; }

private:
    // Room for many matches' pulses, taken when the device is made.
    static constexpr std::size_t kKeptPulses = 1024;
    std::vector<int> _pulses;
    int _inits = 0;
};

} // namespace engine
