#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <string>
#include <utility>

namespace engine {

class GameObject;
class Transform;
class World;

// Builds an object hierarchy with its components wired by reference. The builder runs while the
// world defers creation and enable calls, so every reference is in place before any hook runs.
class ObjectTemplate {
public:
    using Builder = std::function<void(GameObject& root)>;

    ObjectTemplate() = default;
    ObjectTemplate(std::string name, Builder builder) : _name(std::move(name)), _builder(std::move(builder)) {}

    const std::string& name() const { return _name; }
    bool valid() const { return static_cast<bool>(_builder); }

    // Position and rotation are world values; the object ends up under parent when one is given.
    GameObject& Instantiate(World& world, const glm::vec3& position = glm::vec3(0.0f),
                            const glm::quat& rotation = glm::quat(1, 0, 0, 0), Transform* parent = nullptr) const;
    GameObject& Instantiate(World& world, Transform* parent) const;

private:
    std::string _name;
    Builder _builder;
};

} // namespace engine
