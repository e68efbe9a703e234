#include "game/core/ScriptableEvent.h"

#include <algorithm>

namespace Talvik {

void ScriptableEvent::Subscribe(IListener* listener) {
    if (listener == nullptr || IsSubscribed(listener)) return;
    _listeners.push_back(listener);
}

void ScriptableEvent::Unsubscribe(IListener* listener) {
    _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), listener), _listeners.end());
}

bool ScriptableEvent::IsSubscribed(const IListener* listener) const {
    return std::find(_listeners.begin(), _listeners.end(), listener) != _listeners.end();
}

void ScriptableEvent::Invoke() {
    // Walk a snapshot so that a listener changing the list cannot invalidate the walk; a listener that
    // left in the meantime (it may already be gone) is skipped.
    const std::vector<IListener*> snapshot = _listeners;
    for (IListener* l : snapshot)
        if (l != nullptr && IsSubscribed(l)) l->OnEvent(*this);
}

} // namespace Talvik
