/*
 * Keeps the battery switch in step with TargetFrameRate, reading the mode back after each change
 * and skipping whichever side is not wired.
 */
#include "game/services/BatteryUI.h"

#include "game/services/TargetFrameRate.h"

namespace Talvik {

void BatteryUI::OnEnable() {
    if (targetFrameRate != nullptr && showState) showState(targetFrameRate->IsBatterySavingMode());
}

void BatteryUI::OnButtonClick() {
    if (targetFrameRate == nullptr) return;
    targetFrameRate->ChangeMode();
    if (showState) showState(targetFrameRate->IsBatterySavingMode());
}

} // namespace Talvik
