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

    // The pulses and the switch of one game session; the static front below forwards to the bound
    // one (the session binds its own), or to a spare one when none is bound.
    class Service {
    public:
        void Init();
        void Vibrate(VibrationType type);
        void VibrateByMillis(int millis) const;
        bool IsEnabled() const { return _enabled; }
        void Enable(bool value);
        void SetEnabled(bool value) { _enabled = value; }
        int PulseMillis(VibrationType type) const;
        void SetStore(engine::KeyValueStore* store) { _store = store; }
        void SetHaptics(engine::HapticDevice* haptics) { _haptics = haptics; }
        void SetDevice(std::function<void(int millis)> device) { _device = std::move(device); }

    private:
        std::array<int, 9> _timers{};
        bool _enabled = true;
        bool _inited = false;
        std::function<void(int)> _device;
        engine::HapticDevice* _haptics = nullptr;
        engine::KeyValueStore* _store = nullptr;
    };

    // The instance the front forwards to; null goes back to the spare one.
    static void Bind(Service* service);
    static Service& Current();

    // Runs once per run: fills the pulse table, starts the motor's service and reads the stored switch.
    static void Init() { Current().Init(); }
    // Calls Init; pulses only when the switch is on and the type has a pulse at all.
    static void Vibrate(VibrationType type) { Current().Vibrate(type); }
    static void VibrateByMillis(int millis) { Current().VibrateByMillis(millis); }
    // The cached switch: true until Init has read the store.
    static bool IsEnabled() { return Current().IsEnabled(); }
    // The switch as the player sets it: written to "vibro" and saved at once.
    static void Enable(bool value) { Current().Enable(value); }
    // Changes only the running state, nothing is stored.
    static void SetEnabled(bool value) { Current().SetEnabled(value); }
    static int PulseMillis(VibrationType type) { return Current().PulseMillis(type); }

    // Collaborators of the current instance, set before the first Init.
    static void SetStore(engine::KeyValueStore* store) { Current().SetStore(store); }
    static void SetHaptics(engine::HapticDevice* haptics) { Current().SetHaptics(haptics); }
    static void SetDevice(std::function<void(int millis)> device) { Current().SetDevice(std::move(device)); }
    // A fresh spare instance, bound (a new run in tests), collaborators detached.
    static void Reset();
};

} // namespace Talvik
