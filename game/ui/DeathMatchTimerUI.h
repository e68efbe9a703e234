#pragma once
// The match clock: the time left rounded up to whole seconds, written only when that number changes.
#include "engine/scene/Component.h"

#include <limits>
#include <string>

namespace engine {
class TextLabel;
}

namespace Talvik::PondRush {

class DeathMatchTimer;

class DeathMatchTimerUI : public engine::Cloneable<DeathMatchTimerUI> {
public:
    DeathMatchTimer* dmTimer = nullptr;
    engine::TextLabel* timerLabel = nullptr;
    // Minutes and seconds below an hour; hours, minutes and seconds from an hour on.
    std::string format = "{0:d2}:{1:d2}";
    std::string hoursFormat = "{0:d2}:{1:d2}:{2:d2}";

    // The clock text for a number of whole seconds.
    static std::string FormatTime(int seconds, const std::string& format, const std::string& hoursFormat);

protected:
    void OnFrame() override;

private:
    int _lastTime = std::numeric_limits<int>::max();
};

} // namespace Talvik::PondRush
