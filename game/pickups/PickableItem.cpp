/*
 * Stores the holder as a weak reference to its game object and converts it to and from the
 * transform callers use.
 */
#include "game/pickups/PickableItem.h"

#include "engine/scene/GameObject.h"

namespace Talvik::PondRush {

engine::Transform* PickableItem::GetOwner() const {
    engine::GameObject* owner = _owner.Get();
    return owner != nullptr ? &owner->transform() : nullptr;
}

void PickableItem::SetOwner(engine::Transform* value) {
    _owner.Reset(value != nullptr ? &value->gameObject() : nullptr);
}

} // namespace Talvik::PondRush
