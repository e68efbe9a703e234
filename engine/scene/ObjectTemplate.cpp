/*
 * Creates a root object, lets the builder fill it, then parents and places it, all inside one
 * BuildScope.
 */
#include "engine/scene/ObjectTemplate.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

GameObject& ObjectTemplate::Instantiate(World& world, const glm::vec3& position, const glm::quat& rotation,
                                        Transform* parent) const {
    World::BuildScope scope(world);
    GameObject& root = world.CreateObject(_name.empty() ? std::string("Template") : _name, nullptr);
    if (_builder)
        _builder(root);
    else
        Log::Error("ObjectTemplate: instantiating an empty template '" + _name + "'");
    // Parenting comes first because the two setters below turn world values into local ones
    // against the current parent. The local scale stays as the builder left it.
    root.transform().SetParent(parent, false);
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    return root;
}

GameObject& ObjectTemplate::Instantiate(World& world, Transform* parent) const {
    glm::vec3 p = parent != nullptr ? parent->position() : glm::vec3(0.0f);
    glm::quat r = parent != nullptr ? parent->rotation() : glm::quat(1, 0, 0, 0);
    return Instantiate(world, p, r, parent);
}

} // namespace engine
