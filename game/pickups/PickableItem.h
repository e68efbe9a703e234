#pragma once
// The per-item mark that keeps one magnet per item: every free toy and every pick-up carries one.
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Transform;
}

namespace Talvik::PondRush {

class PickableItem : public engine::Cloneable<PickableItem> {
public:
    // False keeps the item out of every magnet.
    bool allowMagnet = true;

    PickableItem() = default;
    PickableItem(const PickableItem& other) : Cloneable(other), allowMagnet(other.allowMagnet) {}

    bool IsBusy() const { return GetOwner() != nullptr; }
    // The unit whose magnet holds the item; nullptr also once that unit has been destroyed.
    engine::Transform* GetOwner() const;
    void SetOwner(engine::Transform* value);
    bool AllowMagnet() const { return allowMagnet; }

private:
    engine::WeakRef<engine::GameObject> _owner;
};

} // namespace Talvik::PondRush
