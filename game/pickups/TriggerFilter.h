#pragma once
// Forwards trigger entries of the colliders on its object to one callback, but only for colliders
// whose object carries one of the listed tags.
#include "engine/physics/ITriggerListener.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace Talvik::PondRush {

class TriggerFilter : public engine::Component, public engine::ITriggerListener {
public:
    std::vector<std::string> tags;
    std::function<void(engine::Collider& other)> onTrigger;

    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace Talvik::PondRush
