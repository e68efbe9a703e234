#pragma once
// Implemented by a component that wants the solid touches of the colliders on its own object: a mover
// against a wall, or two movers. A mover stopped by a wall keeps touching it (stay) until it swims off
// (exit). Reported in the same pass and under the same rules as trigger contacts.
#include "engine/physics/Collision.h"

namespace engine {

class ICollisionListener {
public:
    virtual ~ICollisionListener() = default;
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

} // namespace engine
