#pragma once
// Forwards trigger entries of the colliders on its object to one callback, but only for colliders
// whose object carries one of the listed tags.
#include "engine/core/BlockPool.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace Talvik::PondRush {

class TriggerFilter : public engine::Component, public engine::ITriggerListener {
public:
    // In the block pool: a pick-up spawned mid-match copies its template's list without the heap.
    std::vector<std::string, engine::PoolAllocator<std::string>> tags;
    std::function<void(engine::Collider& other)> onTrigger;

    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace Talvik::PondRush
