#pragma once
// Behaviour attached to a scene object. The world calls the hooks below in this order:
//   OnCreate  once, when the object is first active in the hierarchy (deferred while a template builds);
//   OnEnable  each time the component becomes enabled and active;
//   OnStart   once, right before the component's first physics or frame tick;
//   OnPhysics every fixed step, OnFrame every frame, OnLateFrame after all OnFrame calls;
//   OnDisable each time it stops being enabled and active (also before destruction);
//   OnDestroy once, when destroyed (only if OnCreate ran).
#include "engine/core/BlockPool.h"
#include "engine/core/WeakRef.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>

namespace engine {

class Component;
class GameObject;
class Transform;
class World;
struct RequiredRef;
struct Time;

bool CheckRequired(Component& component, std::string_view type, std::initializer_list<RequiredRef> fields);

class Component : public PooledStorage {
public:
    Component() = default;
    // Copies carry the authored state (the enabled flag and whatever subclasses copy), never identity.
    Component(const Component& other) : _enabled(other._enabled) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *_gameObject; }
    // Wired when the component is attached: read on nearly every tick of nearly every component.
    Transform& transform() const { return *_transform; }
    World& world() const;
    const Time& time() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy (the component receives ticks).
    bool isActiveAndEnabled() const { return _live; }
    bool started() const { return _started; }
    // Whether the world calls the tick hooks (OnPhysics, OnFrame, OnLateFrame). Work that is over (a
    // turn done, a tween finished) switches its ticks off instead of returning early every tick, and on
    // again when it restarts; the component stays enabled and keeps its place in the tick order. A
    // component that switches off before its first tick gets OnStart when it is switched on again.
    void SetTicking(bool ticking);
    // Switches ticks on for a component whose ticks do nothing while they are off (one that waits
    // for work and switched itself off when idle): it goes straight back to its place in the tick
    // lists, so a running pass that has not reached that place yet ticks it, exactly as if it had
    // ticked idle all along. SetTicking(true) instead waits for the running pass to end.
    void WakeInPlace();
    bool ticking() const { return _ticking; }
    bool destroyed() const { return _destroyed; }
    // False once a required-reference check found a field unset (engine::CheckRequired): the component
    // is switched off for good, SetEnabled(true) is refused, and its entry points called by others
    // return early on it.
    bool wired() const { return !_miswired; }

    const LifeToken& Life() const { return _life; }

    // A copy of this component for another object; nullptr when the type does not support copying.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    // The base tick hooks tell the world that a type does not use them, so it stops calling them:
    // an override must not call these.
    virtual void OnPhysics() { _hooks &= static_cast<std::uint8_t>(~kPhysicsHook); }
    virtual void OnFrame() { _hooks &= static_cast<std::uint8_t>(~kFrameHook); }
    virtual void OnLateFrame() { _hooks &= static_cast<std::uint8_t>(~kLateHook); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    // The application went to the background (true: lost focus or minimised) or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class World;
    friend class GameObject;
    friend bool CheckRequired(Component&, std::string_view, std::initializer_list<RequiredRef>);

    static constexpr std::uint8_t kPhysicsHook = 1;
    static constexpr std::uint8_t kFrameHook = 2;
    static constexpr std::uint8_t kLateHook = 4;

    GameObject* _gameObject = nullptr;
    Transform* _transform = nullptr;  // its object's
    std::uint8_t _hooks = kPhysicsHook | kFrameHook | kLateHook;
    LifeToken _life = MakeLifeToken();
    std::uint64_t _order = 0;
    bool _enabled = true;
    bool _created = false;
    bool _live = false;
    bool _started = false;
    bool _destroyed = false;
    bool _ticking = true;
    bool _miswired = false;
    // In the world's tick lists (false once a switched-off component has been taken out).
    bool _listed = true;
};

// Gives a component type a Clone that copies all of its fields.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace engine
