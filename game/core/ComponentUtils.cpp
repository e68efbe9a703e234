/*
 * Works on a transform's subtree: destroys its children, spreads a layer through it, and resets or
 * reparents a single transform. Both destroy helpers walk a copied child list from the back, so
 * the walk does not depend on the live list.
 */
#include "game/core/ComponentUtils.h"

#include "engine/scene/World.h"

#include <vector>

namespace Talvik {

void ComponentUtils::DestroyChildren(engine::Transform& parent) {
    const engine::TransformList children = parent.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::GameObject& child = (*it)->gameObject();
        child.world().Destroy(child);
    }
}

void ComponentUtils::DestroyChildrenImmediate(engine::Transform& parent) {
    // A copy: each destruction takes the child out of the parent's list.
    const engine::TransformList children = parent.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::GameObject& child = (*it)->gameObject();
        child.world().DestroyImmediate(child);
    }
}

void ComponentUtils::SetLayerRecursively(engine::Transform& parent, int layer) {
    parent.gameObject().SetLayer(layer);
    for (engine::Transform* child : parent.children()) SetLayerRecursively(*child, layer);
}

void ComponentUtils::ResetLocalTransform(engine::Transform& target) {
    target.SetLocalPosition(glm::vec3(0.0f));
    // glm's quaternion constructor takes w first, so this is the identity rotation.
    target.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    target.SetLocalScale(1.0f);
}

void ComponentUtils::AttachTargetToParent(engine::Transform& target, engine::Transform* parent, bool localReset) {
    target.SetParent(parent, true);
    // Must follow SetParent: local values are relative to the new parent, and a reparenting that
    // keeps the world placement would overwrite an earlier reset.
    if (localReset) ResetLocalTransform(target);
}

} // namespace Talvik
