#pragma once
// World placement of many transforms that mostly share a parent (a tail's toys under their
// container), asking whether the parent places its children as local only when the parent differs
// from the previous transform's. Lives for one pass: the answer kept is only good while nothing
// moves a parent, and placing one of the transforms must not move another's parent.
#include "engine/scene/Transform.h"

namespace Talvik::PondRush {

class SiblingPlacement {
public:
    // Exactly t.position().
    glm::vec3 Position(const engine::Transform& t) { return IsLocal(t) ? t.localPosition() : t.position(); }
    // Exactly t.SetPositionAndUnitRotation(p, n).
    void Place(engine::Transform& t, const glm::vec3& p, const glm::quat& n) {
        if (IsLocal(t))
            t.SetLocalPositionAndUnitRotation(p, n);
        else
            t.SetPositionAndUnitRotation(p, n);
    }
    // The same placement, kept (Transform::SetLocalPositionAndUnitRotationKept) where it is made as
    // local; true when it was.
    bool PlaceKept(engine::Transform& t, const glm::vec3& p, const glm::quat& n) {
        if (!IsLocal(t)) {
            t.SetPositionAndUnitRotation(p, n);
            return false;
        }
        t.SetLocalPositionAndUnitRotationKept(p, n);
        return true;
    }

private:
    bool IsLocal(const engine::Transform& t) {
        const engine::Transform* parent = t.parent();
        if (parent != _parent) {
            _parent = parent;
            _local = parent == nullptr || parent->PlacesChildrenAsLocal();
        }
        return _local;
    }

    // A transform without a parent is placed as local: the starting answer needs no asking.
    const engine::Transform* _parent = nullptr;
    bool _local = true;
};

} // namespace Talvik::PondRush
