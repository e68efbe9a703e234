/*
 * Switches a component's ticks and enabled state and passes real changes on to the world. On a
 * destroyed or unattached component only the flag changes.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

World& Component::world() const { return _gameObject->world(); }
const Time& Component::time() const { return _gameObject->world().time(); }

void Component::SetTicking(bool ticking) {
    if (_ticking == ticking) return;
    _ticking = ticking;
    if (_destroyed || _gameObject == nullptr) return;
    World& w = _gameObject->world();
    // Switching off only asks for a later prune. Until that has taken the component out it is
    // still listed, so switching back on needs no ResumeTicks.
    if (!ticking)
        w._pruneNeeded = true;
    else if (!_listed)
        w.ResumeTicks(*this);
}

void Component::WakeInPlace() {
    if (_ticking) return;
    _ticking = true;
    if (_destroyed || _gameObject == nullptr) return;
    // One that is off goes back when it is enabled again.
    if (!_listed && _live) _gameObject->world().ListAgain(*this);
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled || (enabled && _miswired)) return;
    _enabled = enabled;
    if (_destroyed || _gameObject == nullptr) return;
    World& w = _gameObject->world();
    if (enabled) {
        // Under an inactive object only the flag is set, and no enable call is made from here.
        if (!_gameObject->activeInHierarchy()) return;
        if (w.building())
            w._built.emplace_back(_gameObject);
        else
            w.EnableComponent(*this);
    } else {
        w.DisableComponent(*this);
    }
}

} // namespace engine
