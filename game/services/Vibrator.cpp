#include "game/services/Vibrator.h"

namespace Talvik {

void Vibrator::Init() {
    if (_inited) return;
    _inited = true;
    _timers = {TAKE_POWERUP_MILLIS,       TAKE_TOY_MILLIS,     TAKE_LAST_TOY_MILLIS,
               DESTROY_FOAM_MILLIS,       FINISH_LINE_BOUNCE_MILLIS, FINISH_LINE_LAST_EFFECT_MILLIS,
               UNIT_UPGRADE_MILLIS,       ENEMY_KILL_MILLIS,   TAKE_MATH_X2_MILLIS};
}

void Vibrator::Vibrate(VibrationType type) {
    Init();
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(_timers.size())) return;
    if (_enabled && _timers[static_cast<std::size_t>(index)] > 0) VibrateByMillis(_timers[static_cast<std::size_t>(index)]);
}

void Vibrator::VibrateByMillis(int millis) {
    if (_device) _device(millis);
}

} // namespace Talvik
