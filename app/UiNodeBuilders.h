#pragma once

#include <glm/vec4.hpp>

#include <string>

namespace engine {
class GameObject;
class TextLabel;
class World;
class UiImage;
class UiText;
}  // namespace engine

namespace Talvik {
class LocalizationManager;
}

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
// A screen-space text label on `o`, centred on its point, for the match screen and the booster icons.
engine::TextLabel& ScreenLabel(engine::GameObject& o, float size, const glm::vec4& color, const std::string& text);
// The label on `o` (a UI label or a screen label) shows the Strings text of `key` in the player's
// language, and follows every language change: the one way a screen's authored text is localized.
void FollowLanguage(engine::GameObject& o, Talvik::LocalizationManager& strings, const std::string& key);

}  // namespace pond
