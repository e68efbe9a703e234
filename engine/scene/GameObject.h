#pragma once
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class World;

// Lists owned by scene objects keep their storage in the block pool.
using ComponentList = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;

class GameObject : public PooledStorage {
public:
    GameObject(World& world, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    World& world() const { return *_world; }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool destroyed() const { return _destroyed; }
    bool destroyPending() const { return _destroyPending; }

    const LifeToken& Life() const { return _life; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    // Adds an already constructed component (used for copies).
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (!c->_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (!c->_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform.children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t != nullptr; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const ComponentList& components() const { return _components; }
    // Changes whenever a component is added to or removed from this object, so lists derived from
    // the components (contact listeners...) know when to be taken again.
    std::uint32_t componentsVersion() const { return _componentsVersion; }

private:
    friend class World;
    friend class Transform;
    friend class Component;

    Component& Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    // Recomputes the active-in-hierarchy flags below this object and runs the enable or disable calls.
    void RefreshHierarchyActivity();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (const auto& c : _components)
            if (!c->_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : _transform.children())
            child->gameObject().CollectInChildren(out, includeInactive);
    }

    World* _world;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    Transform _transform;
    ComponentList _components;
    std::uint32_t _componentsVersion = 0;
    LifeToken _life = MakeLifeToken();
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyPending = false;
    bool _destroyed = false;
    // Set while the world runs the destruction hooks of this object's subtree.
    bool _dying = false;
    bool _persistent = false;
    std::size_t _index = 0;
    // The build flush round in which this object's enable walk last ran to the end.
    std::uint64_t _enabledInRound = 0;
};

} // namespace engine
