/*
 * Copies the source channel's three slots to the target before raising it, so the target's
 * listeners read the new values.
 */
#include "game/core/EventRelay.h"

namespace Talvik {

void EventRelay::OnEnable() {
    if (from != nullptr) from->Subscribe(this);
}

void EventRelay::OnDisable() {
    if (from != nullptr) from->Unsubscribe(this);
}

void EventRelay::OnEvent(ScriptableEvent& e) {
    // With both channels the same, Invoke would call back here without end.
    if (&e != from || to == nullptr || to == from) return;
    to->Parameter = e.Parameter;
    to->IntParameter = e.IntParameter;
    to->FloatParameter = e.FloatParameter;
    to->Invoke();
}

} // namespace Talvik
