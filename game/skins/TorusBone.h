#pragma once
// The bone of a body model that the swim ring hangs from while that body is worn.
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Talvik::PondRush {

class TorusBone : public engine::Cloneable<TorusBone> {
public:
    engine::Transform* bone = nullptr;

    // Moves target under `bone`, keeping its local values (its authored offset follows it from bone
    // to bone). Remembers where it came from.
    void Attach(engine::Transform& target);
    // Puts a held target back under its remembered parent, again keeping its local values.
    void Detach();
    engine::Transform* target() const;

private:
    engine::WeakRef<engine::GameObject> _target;
    engine::WeakRef<engine::GameObject> _oldParent;
};

} // namespace Talvik::PondRush
