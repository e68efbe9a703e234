#pragma once
// The device's vibration motor: one pulse of a given length.
namespace engine {

class HapticDevice {
public:
    virtual ~HapticDevice() = default;
    // One-time set-up of the platform service; safe to call again.
    virtual void Init() {}
    virtual void Pulse(int millis) = 0;
};

} // namespace engine
