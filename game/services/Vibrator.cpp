/*
 * Maps event types to pulse lengths and sends them to the motor while the switch is on. The static
 * calls reach the bound Service, or the spare one; a Service fills its table and reads the stored
 * switch once, on its first Init, which Vibrate triggers itself.
 */
#include "game/services/Vibrator.h"

#include "engine/haptics/HapticDevice.h"
#include "engine/store/KeyValueStore.h"

namespace Talvik {

namespace {
constexpr const char* kVibroKey = "vibro";

Vibrator::Service& Spare() {
    static Vibrator::Service spare;
    return spare;
}

Vibrator::Service* g_bound = nullptr;
} // namespace

void Vibrator::Bind(Service* service) { g_bound = service; }

Vibrator::Service& Vibrator::Current() { return g_bound != nullptr ? *g_bound : Spare(); }

void Vibrator::Service::Init() {
    // Collaborators attached after the first call miss the haptics start-up and the store read
    // below.
    if (_inited) return;
    _inited = true;
    // The order must match the numbers of VibrationType, which index this table.
    _timers = {TAKE_POWERUP_MILLIS,       TAKE_TOY_MILLIS,     TAKE_LAST_TOY_MILLIS,
               DESTROY_FOAM_MILLIS,       FINISH_LINE_BOUNCE_MILLIS, FINISH_LINE_LAST_EFFECT_MILLIS,
               UNIT_UPGRADE_MILLIS,       ENEMY_KILL_MILLIS,   TAKE_MATH_X2_MILLIS};
    if (_haptics != nullptr) _haptics->Init();
    // A missing entry counts as on; a stored value other than 1 counts as off.
    if (_store != nullptr) _enabled = _store->GetInt(kVibroKey, 1) == 1;
}

void Vibrator::Service::Vibrate(VibrationType type) {
    Init();
    const int millis = PulseMillis(type);
    if (_enabled && millis > 0) VibrateByMillis(millis);
}

int Vibrator::Service::PulseMillis(VibrationType type) const {
    const int index = static_cast<int>(type);
    // Before Init, or for a type outside the table, the length is 0, which Vibrate treats as no
    // pulse.
    if (!_inited || index < 0 || index >= static_cast<int>(_timers.size())) return 0;
    return _timers[static_cast<std::size_t>(index)];
}

void Vibrator::Service::VibrateByMillis(int millis) const {
    if (millis <= 0) return;
    if (_haptics != nullptr) _haptics->Pulse(millis);
    if (_device) _device(millis);
}

void Vibrator::Service::Enable(bool value) {
    _enabled = value;
    if (_store == nullptr) return;
    _store->SetInt(kVibroKey, value ? 1 : 0);
    _store->Save();
}

void Vibrator::Reset() {
    Spare() = Service();
    g_bound = nullptr;
}

} // namespace Talvik
