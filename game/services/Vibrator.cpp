#include "game/services/Vibrator.h"

#include "engine/haptics/HapticDevice.h"
#include "engine/store/KeyValueStore.h"

namespace Talvik {

namespace {
constexpr const char* kVibroKey = "vibro";
}

void Vibrator::Init() {
    if (_inited) return;
    _inited = true;
    _timers = {TAKE_POWERUP_MILLIS,       TAKE_TOY_MILLIS,     TAKE_LAST_TOY_MILLIS,
               DESTROY_FOAM_MILLIS,       FINISH_LINE_BOUNCE_MILLIS, FINISH_LINE_LAST_EFFECT_MILLIS,
               UNIT_UPGRADE_MILLIS,       ENEMY_KILL_MILLIS,   TAKE_MATH_X2_MILLIS};
    if (_haptics != nullptr) _haptics->Init();
    if (_store != nullptr) _enabled = _store->GetInt(kVibroKey, 1) == 1;
}

void Vibrator::Vibrate(VibrationType type) {
    Init();
    const int millis = PulseMillis(type);
    if (_enabled && millis > 0) VibrateByMillis(millis);
}

int Vibrator::PulseMillis(VibrationType type) {
    const int index = static_cast<int>(type);
    if (!_inited || index < 0 || index >= static_cast<int>(_timers.size())) return 0;
    return _timers[static_cast<std::size_t>(index)];
}

void Vibrator::VibrateByMillis(int millis) {
    if (millis <= 0) return;
    if (_haptics != nullptr) _haptics->Pulse(millis);
    if (_device) _device(millis);
}

void Vibrator::Enable(bool value) {
    _enabled = value;
    if (_store == nullptr) return;
    _store->SetInt(kVibroKey, value ? 1 : 0);
    _store->Save();
}

void Vibrator::Reset() {
    _timers = {};
    _enabled = true;
    _inited = false;
    _device = nullptr;
    _haptics = nullptr;
    _store = nullptr;
}

} // namespace Talvik
