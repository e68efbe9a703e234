#pragma once
// The contact listeners of one scene object, in component order, kept by each of its colliders.
// Taken once (one dynamic_cast per component) and again only when the object's components change,
// instead of casting every component on every contact.
#include "engine/core/BlockPool.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/physics/IControllerHitListener.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace engine::physics_detail {

template <class I>
struct Listener {
    Component* component;
    I* listener;
};

template <class I>
using ListenerList = std::vector<Listener<I>, PoolAllocator<Listener<I>>>;

// Made when a collider joins; kept in the block pool like its collider, so a spawned pick-up's
// colliders cost no heap.
struct ContactListeners : PooledStorage {
    ListenerList<ITriggerListener> triggers;
    ListenerList<ICollisionListener> collisions;
    ListenerList<IControllerHitListener> hits;

    bool Stale(const GameObject& object) const { return !_taken || _version != object.componentsVersion(); }

    void Refresh(const GameObject& object) {
        if (!Stale(object)) return;
        triggers.clear();
        collisions.clear();
        hits.clear();
        for (const auto& owned : object.components()) {
            Component* c = owned.get();
            if (auto* l = dynamic_cast<ITriggerListener*>(c)) triggers.push_back({c, l});
            if (auto* l = dynamic_cast<ICollisionListener*>(c)) collisions.push_back({c, l});
            if (auto* l = dynamic_cast<IControllerHitListener*>(c)) hits.push_back({c, l});
        }
        _version = object.componentsVersion();
        _taken = true;
    }

private:
    std::uint32_t _version = 0;
    bool _taken = false;
};

// Calls call(listener) for every live listener of (cache.*list) on object, in component order, while
// go() holds (checked before each call: callbacks may switch either side off or destroy it). A
// component added by a callback is called too; none is called twice.
template <class I, class Go, class Call>
void ForEachListener(ContactListeners& cache, const GameObject& object,
                     ListenerList<I> ContactListeners::*list, Go&& go, Call&& call) {
    if (!go()) return;
    cache.Refresh(object);
    std::array<Component*, 8> called{};
    std::size_t calledCount = 0;
    for (std::size_t k = 0;; ++k) {
        if (!go()) return;
        if (cache.Stale(object)) {
            // The components changed under a callback: take the list again and skip the ones done.
            cache.Refresh(object);
            k = 0;
        }
        const auto& entries = cache.*list;
        while (k < entries.size() &&
               std::find(called.begin(), called.begin() + static_cast<std::ptrdiff_t>(calledCount),
                         entries[k].component) != called.begin() + static_cast<std::ptrdiff_t>(calledCount))
            ++k;
        if (k >= entries.size()) return;
        const Listener<I> entry = entries[k];
        if (entry.component->destroyed() || !entry.component->isActiveAndEnabled()) continue;
        if (calledCount < called.size()) called[calledCount++] = entry.component;
        call(*entry.listener);
    }
}

} // namespace engine::physics_detail
