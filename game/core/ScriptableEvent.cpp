#include "game/core/ScriptableEvent.h"

#include <algorithm>

namespace Talvik {

void ScriptableEvent::Subscribe(IListener* listener) {
    if (listener == nullptr || IsSubscribed(listener)) return;
    _listeners.push_back(listener);
    // Room for the snapshot of an Invoke and of one raised from inside it.
    _walk.reserve(2 * _listeners.capacity());
}

void ScriptableEvent::Unsubscribe(IListener* listener) {
    _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), listener), _listeners.end());
}

bool ScriptableEvent::IsSubscribed(const IListener* listener) const {
    return std::find(_listeners.begin(), _listeners.end(), listener) != _listeners.end();
}

void ScriptableEvent::Invoke() {
    // Walk a snapshot so that a listener changing the list cannot invalidate the walk; a listener that
    // left in the meantime (it may already be gone) is skipped. The snapshot goes on a kept stack (an
    // event raised from a listener stacks on top), indexed since a nested raise may move it.
    const std::size_t from = _walk.size();
    _walk.insert(_walk.end(), _listeners.begin(), _listeners.end());
    const std::size_t to = _walk.size();
    for (std::size_t i = from; i < to; ++i) {
        IListener* l = _walk[i];
        if (l != nullptr && IsSubscribed(l)) l->OnEvent(*this);
    }
    _walk.resize(from);
}

} // namespace Talvik
