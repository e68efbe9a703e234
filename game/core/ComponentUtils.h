#pragma once
// Small helpers on components and scene-object hierarchies.
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <memory>
#include <string>
#include <typeinfo>

namespace Talvik {

class ComponentUtils {
public:
    // The object's T, added when it has none.
    template <class T>
    static T& GetComponentSafe(engine::GameObject& object) {
        if (T* existing = object.GetComponent<T>()) return *existing;
        return object.template AddComponent<T>();
    }

    // Adds to destination a copy (exact runtime type, every field) of original and returns it as T;
    // null when the copy is not a T, or (logged) when the type cannot be copied.
    template <class T = engine::Component>
    static T* CopyComponent(const engine::Component& original, engine::GameObject& destination) {
        std::unique_ptr<engine::Component> copy = original.Clone();
        if (!copy) {
            engine::Log::Error(std::string("ComponentUtils: cannot copy a component of type ") +
                               typeid(original).name() + " to '" + destination.name() + "'");
            return nullptr;
        }
        engine::Component& added = destination.AddComponent(std::move(copy));
        return dynamic_cast<T*>(&added);
    }

    // From the last child to the first; takes effect at the end of the frame.
    static void DestroyChildren(engine::Transform& parent);
    static void DestroyChildrenImmediate(engine::Transform& parent);
    // The parent first, then each child in order, depth first.
    static void SetLayerRecursively(engine::Transform& parent, int layer);
    static void ResetLocalTransform(engine::Transform& target);
    // Keeps the world placement, then resets the local one when localReset is set.
    static void AttachTargetToParent(engine::Transform& target, engine::Transform* parent, bool localReset);
};

} // namespace Talvik
