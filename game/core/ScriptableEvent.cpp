#include "game/core/ScriptableEvent.h"

#include <algorithm>

namespace Talvik {

void ScriptableEvent::Subscribe(IListener* listener) {
    if (listener == nullptr) return;
    if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end()) _listeners.push_back(listener);
}

void ScriptableEvent::Unsubscribe(IListener* listener) {
    _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), listener), _listeners.end());
}

void ScriptableEvent::Invoke() {
    for (IListener* l : _listeners)
        if (l != nullptr) l->OnEvent(*this);
}

} // namespace Talvik
