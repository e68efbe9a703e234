/*
 * Grows UI nodes in layers: a bare node is created under its parent with a rect transform, then
 * placed or stretched, and an image or text is added to it. The language hookup comes last,
 * because it writes into a UI label already on the node.
 */
#include "app/UiNodeBuilders.h"

#include "engine/render/TextLabel.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/services/LocalizationManager.h"
#include "game/services/Localize.h"
#include "game/ui/ScreensSettings.h"

namespace pond {

engine::GameObject& Node(engine::World& world, engine::GameObject& parent, const std::string& name) {
    engine::GameObject& o = world.CreateObject(name, &parent.transform());
    o.AddComponent<engine::RectTransform>();
    return o;
}

engine::GameObject& Placed(engine::World& world, engine::GameObject& parent, const std::string& name,
                           const Talvik::PondRush::UiPlacement& p) {
    engine::GameObject& o = Node(world, parent, name);
    // Node has just added the RectTransform, so the pointer is used without a null check.
    o.GetComponent<engine::RectTransform>()->Place(p.anchor, p.position, p.size);
    return o;
}

engine::GameObject& Stretched(engine::World& world, engine::GameObject& parent, const std::string& name) {
    engine::GameObject& o = Node(world, parent, name);
    o.GetComponent<engine::RectTransform>()->Stretch();
    return o;
}

engine::UiImage& Image(engine::GameObject& o, const std::string& sprite, const glm::vec4& color, bool raycast) {
    auto& image = o.AddComponent<engine::UiImage>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = raycast;
    return image;
}

engine::UiText& Label(engine::World& world, engine::GameObject& parent, const std::string& name,
                      const Talvik::PondRush::UiPlacement& place, float fontSize, const std::string& text) {
    engine::GameObject& o = Placed(world, parent, name, place);
    auto& label = o.AddComponent<engine::UiText>();
    label.text = text;
    label.fontSize = fontSize;
    label.wrap = false;
    return label;
}

engine::TextLabel& ScreenLabel(engine::GameObject& o, float size, const glm::vec4& color, const std::string& text) {
    auto& label = o.AddComponent<engine::TextLabel>(text);
    label.space = engine::LabelSpace::Screen;
    label.size = size;
    label.color = color;
    label.anchor = {0.5f, 0.5f};
    return label;
}

void FollowLanguage(engine::GameObject& o, Talvik::LocalizationManager& strings, const std::string& key) {
    // Only a UiText has its text written here. On a node with just a TextLabel this step does
    // nothing, and the key and manager are handed to Localize alone.
    if (auto* text = o.GetComponent<engine::UiText>()) text->text = strings.GetText(key);
    // An existing Localize is not looked for, so call this once per node.
    auto& localize = o.AddComponent<Talvik::Localize>();
    localize.manager = &strings;
    localize.key = key;
}

}  // namespace pond
