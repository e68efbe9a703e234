/*
 * Turns the match timer's remaining time into label text. OnFrame rounds and clamps the time, and
 * calls FormatTime only when the whole second differs from _lastTime.
 */
#include "game/ui/DeathMatchTimerUI.h"

#include "engine/core/Format.h"
#include "engine/render/TextLabel.h"
#include "game/match/DeathMatchTimer.h"

#include <algorithm>
#include <cmath>

namespace Talvik::PondRush {

std::string DeathMatchTimerUI::FormatTime(int seconds, const std::string& format, const std::string& hoursFormat) {
    seconds = std::max(seconds, 0);
    // With the default formats 3599 seconds gives 59:59 and 3725 gives 01:02:05.
    if (seconds < 3600) return engine::Format(format, {seconds / 60, seconds % 60});
    return engine::Format(hoursFormat, {seconds / 3600, (seconds / 60) % 60, seconds % 60});
}

void DeathMatchTimerUI::OnFrame() {
    if (dmTimer == nullptr) return;
    // Rounding up keeps 0.2 seconds left showing as 1, so zero appears only once the time has run
    // out.
    const double left = std::ceil(static_cast<double>(dmTimer->GetCurrentTime()));
    // Clamped before the cast, because converting a double outside int's range is undefined; a
    // non-finite time shows as 0.
    const int t = std::isfinite(left) ? static_cast<int>(std::clamp(left, 0.0, 2147483647.0)) : 0;
    if (t == _lastTime) return;
    _lastTime = t;
    if (timerLabel != nullptr) timerLabel->text = FormatTime(t, format, hoursFormat);
}

} // namespace Talvik::PondRush
