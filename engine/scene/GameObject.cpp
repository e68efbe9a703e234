/*
 * Attaches components to an object and turns changes of its own or its parent's active state into
 * enable and disable runs by the world. While the world is building, enabling is queued in _built
 * instead.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : _world(&world), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (_activeSelf == active || _destroyed) return;
    // While the destruction hooks run, only the flag is recorded, so no enable or disable run
    // starts from here.
    if (_dying) {
        _activeSelf = active;
        return;
    }
    _activeSelf = active;
    RefreshHierarchyActivity();
}

void GameObject::RefreshHierarchyActivity() {
    // The parent's flag already takes its own ancestors into account, so looking one level up is
    // enough.
    bool parentActive = _transform.parent() == nullptr || _transform.parent()->gameObject()._activeInHierarchy;
    bool was = _activeInHierarchy;
    World::SetHierarchyFlag(*this, parentActive);
    if (was == _activeInHierarchy) return;
    if (_activeInHierarchy) {
        if (_world->building())
            _world->_built.emplace_back(this);
        else
            _world->RunEnable(*this);
    } else {
        _world->RunDisable(*this);
    }
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The back pointers are set before the world sees the component, because hooks may use
    // gameObject() and transform() at once.
    c._gameObject = this;
    c._transform = &_transform;
    _components.push_back(std::move(component));
    ++_componentsVersion;
    if (_destroyed || _dying) {
        // Never runs: the object is going away. Kept off the tick list so nothing points at it later.
        Log::Warning("GameObject: component added to '" + _name + "' while it is being destroyed");
        c._destroyed = true;
        c._life.reset();
        return c;
    }
    _world->RegisterComponent(c);
    if (_world->building())
        _world->_built.emplace_back(this);
    else if (_activeInHierarchy && !_destroyed)
        _world->EnableComponent(c);
    return c;
}

void GameObject::OnParentChanged() {
    if (_destroyed || _dying) return;
    RefreshHierarchyActivity();
}

} // namespace engine
