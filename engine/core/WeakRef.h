#pragma once
// A non-owning reference that knows when its target has been destroyed,
// for holding scene objects and components that may go away at any time.
#include "engine/core/BlockPool.h"

#include <memory>

namespace engine {

// Shared by an object and every WeakRef to it; reset when the object is destroyed.
using LifeToken = std::shared_ptr<const bool>;

// A fresh token (its shared count lives in the block pool, so objects made from warm storage need
// no heap for it).
inline LifeToken MakeLifeToken() { return std::allocate_shared<const bool>(PoolAllocator<bool>(), true); }

template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* target) { Reset(target); }

    void Reset(T* target = nullptr) {
        _target = target;
        _life = target != nullptr ? std::weak_ptr<const bool>(target->Life()) : std::weak_ptr<const bool>();
    }
    T* Get() const { return (_target != nullptr && !_life.expired()) ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* _target = nullptr;
    std::weak_ptr<const bool> _life;
};

} // namespace engine
