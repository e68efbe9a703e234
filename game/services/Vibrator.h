#pragma once
// Short haptic pulses by event type. The device service is the platform's: attach it with SetDevice.
#include <array>
#include <functional>

namespace Talvik {

class Vibrator {
public:
    enum class VibrationType : int {
        PowerupFound = 0,
        LostToyFound = 1,
        LastLostToyFound = 2,
        FoamBlockDestroyed = 3,
        FinishLineBounce = 4,
        FinishLineLastEffect = 5,
        UnitUpgrade = 6,
        EnemyKill = 7,
        TakeX2 = 8,
    };

    static constexpr int TAKE_POWERUP_MILLIS = 25;
    static constexpr int TAKE_TOY_MILLIS = 25;
    static constexpr int TAKE_LAST_TOY_MILLIS = 50;
    static constexpr int DESTROY_FOAM_MILLIS = 0;
    static constexpr int FINISH_LINE_BOUNCE_MILLIS = 25;
    static constexpr int FINISH_LINE_LAST_EFFECT_MILLIS = 50;
    static constexpr int UNIT_UPGRADE_MILLIS = 50;
    static constexpr int ENEMY_KILL_MILLIS = 50;
    static constexpr int TAKE_MATH_X2_MILLIS = 50;

    // Runs once.
    static void Init();
    static void Vibrate(VibrationType type);
    static void VibrateByMillis(int millis);
    static bool IsEnabled() { return _enabled; }
    // The stored switch is not kept here yet: this only changes the running state.
    static void SetEnabled(bool value) { _enabled = value; }

    static void SetDevice(std::function<void(int millis)> device) { _device = std::move(device); }

private:
    static inline std::array<int, 9> _timers{};
    static inline bool _enabled = true;
    static inline bool _inited = false;
    static inline std::function<void(int)> _device;
};

} // namespace Talvik
