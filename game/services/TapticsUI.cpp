/*
 * Mirrors the vibration switch and flips it on click; the pulse follows Enable because Vibrate
 * does nothing while switched off.
 */
#include "game/services/TapticsUI.h"

#include "game/services/Vibrator.h"

namespace Talvik {

void TapticsUI::OnEnable() {
    if (showState) showState(Vibrator::IsEnabled());
}

void TapticsUI::OnButtonClick() {
    const bool on = !Vibrator::IsEnabled();
    Vibrator::Enable(on);
    if (showState) showState(on);
    if (on) Vibrator::Vibrate(Vibrator::VibrationType::UnitUpgrade);
}

} // namespace Talvik
