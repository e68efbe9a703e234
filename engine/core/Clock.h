#pragma once
#include <chrono>
#include <cstdint>

namespace engine {

// Real time and the calendar come from here, never from the system directly, so tests can set them.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since start-up.
    virtual double RealSeconds() const = 0;
    // Milliseconds since 1970-01-01 UTC.
    virtual std::int64_t UtcMilliseconds() const = 0;
};

class SystemClock final : public Clock {
public:
    SystemClock() : _start(std::chrono::steady_clock::now()) {}
    double RealSeconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }
    std::int64_t UtcMilliseconds() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

private:
    std::chrono::steady_clock::time_point _start;
};

class ManualClock final : public Clock {
public:
    double RealSeconds() const override { return _real; }
    std::int64_t UtcMilliseconds() const override { return _utcMs; }
    void SetRealSeconds(double s) { _real = s; }
    void Advance(double seconds) {
        _real += seconds;
        // Sub-millisecond steps add up instead of being dropped one by one.
        _msFraction += seconds * 1000.0;
        auto whole = static_cast<std::int64_t>(_msFraction);
        _utcMs += whole;
        _msFraction -= static_cast<double>(whole);
    }
    void SetUtcMilliseconds(std::int64_t ms) {
        _utcMs = ms;
        _msFraction = 0.0;
    }

private:
    double _real = 0.0;
    double _msFraction = 0.0;
    std::int64_t _utcMs = 1767225600000; // 2026-01-01T00:00:00Z
};

} // namespace engine
