#pragma once
// Implemented by a component that wants the trigger contacts of the colliders on its own scene object.
// Both sides hear about a contact: the trigger's object gets the mover, the mover's object gets the
// trigger. Calls come after every component's physics tick, in a fixed order; tag filtering is the
// listener's business (other.gameObject().CompareTag(...)). Only live (enabled and active) components
// are called.
namespace engine {

class Collider;

class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

} // namespace engine
