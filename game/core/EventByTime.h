#pragma once
// Raises an authored event after a delay, once or every delay seconds, using the object's TimerBehaviour.
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"

#include <functional>

namespace Talvik {

class TimerBehaviour;

class EventByTime : public engine::Cloneable<EventByTime> {
public:
    float delay = 0.5f;
    std::function<void()> callback;
    bool loop = false;
    bool activateOnStart = true;
    bool activateOnEnable = false;

    // With a positive delay starts (or restarts) the countdown; otherwise raises the event once, at once.
    void Activate();
    // Drops a pending raise.
    void Deactivate();
    // The countdown's callback: re-arms a looping countdown, then raises the event.
    void CallEvent();

    TimerBehaviour* timer() const { return _timer.Get(); }

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::WeakRef<TimerBehaviour> _timer;
};

} // namespace Talvik
