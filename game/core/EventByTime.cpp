#include "game/core/EventByTime.h"

#include "engine/scene/GameObject.h"
#include "game/core/ComponentUtils.h"
#include "game/core/TimerBehaviour.h"

namespace Talvik {
namespace {
// The countdown sits on the object on its own and may outlive this component, which therefore
// stops it when it goes (OnDestroy); the callback holds just the component, so it fits the
// function's own storage and a looping event allocates nothing.
std::function<void()> CallEventOf(EventByTime& e) {
    return [target = &e] { target->CallEvent(); };
}
} // namespace

void EventByTime::OnEnable() {
    if (activateOnEnable) Activate();
}

void EventByTime::OnStart() {
    if (activateOnStart) Activate();
}

void EventByTime::Activate() {
    if (delay > 0.0f) {
        TimerBehaviour& t = ComponentUtils::GetComponentSafe<TimerBehaviour>(gameObject());
        _timer.Reset(&t);
        t.StartTimer(delay, CallEventOf(*this));
    } else if (callback) {
        callback();
    }
}

void EventByTime::OnDestroy() { Deactivate(); }

void EventByTime::Deactivate() {
    if (TimerBehaviour* t = _timer.Get()) t->StopTimer();
}

void EventByTime::CallEvent() {
    if (loop)
        if (TimerBehaviour* t = _timer.Get()) t->StartTimer(delay, CallEventOf(*this));
    if (callback) callback();
}

} // namespace Talvik
