/*
 * Attach and Detach form a pair around two weak references: Attach records the moved object and
 * its previous parent before reparenting it, and Detach uses both to undo the move, then clears
 * them.
 */
#include "game/skins/TorusBone.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Talvik::PondRush {

engine::Transform* TorusBone::target() const {
    engine::GameObject* t = _target.Get();
    return t != nullptr ? &t->transform() : nullptr;
}

void TorusBone::Attach(engine::Transform& target) {
    if (bone == nullptr) {
        engine::Log::Error("TorusBone: no bone set, the ring stays where it is");
        return;
    }
    // Attaching the held target again would remember the bone itself as the old parent.
    if (_target.Get() == &target.gameObject()) return;
    _target.Reset(&target.gameObject());
    // The parent has to be read before SetParent below replaces it. An object without a parent is
    // remembered as null, which Detach turns back into no parent.
    engine::Transform* parent = target.parent();
    _oldParent.Reset(parent != nullptr ? &parent->gameObject() : nullptr);
    target.SetParent(bone, false);
}

void TorusBone::Detach() {
    engine::GameObject* target = _target.Get();
    if (target != nullptr) {
        engine::GameObject* parent = _oldParent.Get();
        target->transform().SetParent(parent != nullptr ? &parent->transform() : nullptr, false);
    }
    _target.Reset();
    _oldParent.Reset();
}

} // namespace Talvik::PondRush
