/*
 * Creates the child objects that templates are assembled from: a plain placed child, and one built
 * on it that is also turned and given a mesh renderer, which the caller gets back for further
 * wiring.
 */
#pragma once
// Small building steps the app's template builders share.
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace pond {

inline engine::GameObject& Child(engine::GameObject& parent, const std::string& name, const glm::vec3& localPosition) {
    // The parent's transform goes in at creation, so the position set next counts from the parent.
    engine::GameObject& c = parent.world().CreateObject(name, &parent.transform());
    c.transform().SetLocalPosition(localPosition);
    return c;
}

// A child drawing one mesh.
inline engine::MeshRenderer& Part(engine::GameObject& parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                                  engine::Material* material, const glm::vec3& localPosition,
                                  const glm::vec3& euler = glm::vec3(0.0f)) {
    engine::GameObject& c = Child(parent, name, localPosition);
    c.transform().SetLocalEulerAngles(euler);
    return c.AddComponent<engine::MeshRenderer>(std::move(mesh), material);
}

} // namespace pond
