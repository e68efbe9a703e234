#include "game/core/EventByTime.h"

#include "engine/scene/GameObject.h"
#include "game/core/ComponentUtils.h"
#include "game/core/TimerBehaviour.h"

namespace Talvik {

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
        t.StartTimer(delay, [this] { CallEvent(); });
    } else if (callback) {
        callback();
    }
}

void EventByTime::Deactivate() {
    if (TimerBehaviour* t = _timer.Get()) t->StopTimer();
}

void EventByTime::CallEvent() {
    if (loop)
        if (TimerBehaviour* t = _timer.Get()) t->StartTimer(delay, [this] { CallEvent(); });
    if (callback) callback();
}

} // namespace Talvik
