#pragma once
// A one-shot countdown on the frame tick. It resets itself (0 s left, no callback, disabled) before
// calling back, so the callback may start it again.
#include "engine/scene/Component.h"

#include <functional>

namespace Talvik {

class TimerBehaviour : public engine::Cloneable<TimerBehaviour> {
public:
    // Enables the timer and replaces any earlier countdown; the earlier callback is never called.
    // A negative time keeps the timer ticking without ever firing.
    void StartTimer(float time, std::function<void()> callback);
    bool IsTicking() const { return enabled(); }
    void StopTimer();

    float currentTime() const { return _currentTime; }

protected:
    void OnFrame() override;

private:
    float _currentTime = 0.0f;
    std::function<void()> _callback;
};

} // namespace Talvik
