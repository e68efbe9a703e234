#include "game/core/EventByTime.h"

#include "engine/scene/GameObject.h"
#include "game/core/ComponentUtils.h"
#include "game/core/TimerBehaviour.h"

namespace Talvik {
namespace {
// The countdown may outlive this component (it sits on the object on its own), so it calls back
// through a reference that knows when the component is gone.
std::function<void()> CallEventOf(EventByTime& e) {
    engine::WeakRef<EventByTime> self(&e);
    return [self] {
        if (EventByTime* target = self.Get()) target->CallEvent();
    };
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

void EventByTime::Deactivate() {
    if (TimerBehaviour* t = _timer.Get()) t->StopTimer();
}

void EventByTime::CallEvent() {
    if (loop)
        if (TimerBehaviour* t = _timer.Get()) t->StartTimer(delay, CallEventOf(*this));
    if (callback) callback();
}

} // namespace Talvik
