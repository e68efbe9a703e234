#pragma once
// Implemented by a component on a mover's own object to hear about every hit of that mover's moves.
#include "engine/physics/ControllerHit.h"

namespace engine {

class IControllerHitListener {
public:
    virtual ~IControllerHitListener() = default;
    virtual void OnControllerHit(const ControllerHit& hit) = 0;
};

} // namespace engine
