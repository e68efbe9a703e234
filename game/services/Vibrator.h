#pragma once
// Short haptic pulses by event type, under the vibration switch ("vibro" in the store). The motor is the
// platform's: attach an engine::HapticDevice with SetHaptics (or a plain callback with SetDevice).
#include <array>
#include <functional>

namespace engine {
class HapticDevice;
class KeyValueStore;
} // namespace engine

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

    // Runs once per run: fills the pulse table, starts the motor's service and reads the stored switch.
    static void Init();
    // Calls Init; pulses only when the switch is on and the type has a pulse at all.
    static void Vibrate(VibrationType type);
    static void VibrateByMillis(int millis);
    // The cached switch: true until Init has read the store.
    static bool IsEnabled() { return _enabled; }
    // The switch as the player sets it: written to "vibro" and saved at once.
    static void Enable(bool value);
    // Changes only the running state, nothing is stored.
    static void SetEnabled(bool value) { _enabled = value; }
    static int PulseMillis(VibrationType type);

    // Program-lifetime collaborators, set before the first Init.
    static void SetStore(engine::KeyValueStore* store) { _store = store; }
    static void SetHaptics(engine::HapticDevice* haptics) { _haptics = haptics; }
    static void SetDevice(std::function<void(int millis)> device) { _device = std::move(device); }
    // Back to the state before the first Init (a new run in tests), collaborators detached.
    static void Reset();

private:
    static inline std::array<int, 9> _timers{};
    static inline bool _enabled = true;
    static inline bool _inited = false;
    static inline std::function<void(int)> _device;
    static inline engine::HapticDevice* _haptics = nullptr;
    static inline engine::KeyValueStore* _store = nullptr;
};

} // namespace Talvik
