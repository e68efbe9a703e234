#pragma once

#include <glm/vec4.hpp>

#include <string>

namespace engine {
class GameObject;
class World;
class UiImage;
class UiText;
}  // namespace engine

namespace Talvik::PondRush {
struct UiPlacement;
}

namespace pond {

// Small helpers the screen builders share to grow a UI node tree.

// A child of `parent` with a rect transform and nothing else.
engine::GameObject& Node(engine::World& world, engine::GameObject& parent, const std::string& name);
// A node placed by anchor, position and size.
engine::GameObject& Placed(engine::World& world, engine::GameObject& parent, const std::string& name,
                           const Talvik::PondRush::UiPlacement& p);
// A node that fills its parent.
engine::GameObject& Stretched(engine::World& world, engine::GameObject& parent, const std::string& name);
engine::UiImage& Image(engine::GameObject& o, const std::string& sprite, const glm::vec4& color, bool raycast);
// A placed, unwrapped label whose text is `text` as given.
engine::UiText& Label(engine::World& world, engine::GameObject& parent, const std::string& name,
                      const Talvik::PondRush::UiPlacement& place, float fontSize, const std::string& text);

}  // namespace pond
