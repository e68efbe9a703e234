#pragma once
// Builds a tree of UI nodes from authored JSON, so screen layouts (positions, sizes, colours, fonts,
// texts) live in content/ and a typo is a load error naming the file and the field. One node:
//   { "name": "Next", "anchor": [0.5, 0], "pivot": [0.5, 0], "position": [0, 80], "size": [360, 120],
//     "image": { "sprite": "button", "color": "#3CB371" },
//     "text": { "key": "next", "size": 48, "material": "title" },
//     "children": [ ... ] }
// Placement: "anchor" (one point) or "anchorMin"/"anchorMax", "pivot", "position", "size" (the size
// delta), or "stretch": inset (fills the parent). Optional parts: "canvas", "image", "rawImage",
// "text", "group", "layout", "fit", "mask", "scroll", "ignoreLayout", "active", "scale",
// "rotation". Unknown keys, enum names, sprites and font materials are errors. A text's "key" is
// turned into the shown text by the caller's resolver (localization lives in the game).
// Building happens inside a world build scope, so the components' hooks run once the whole tree is
// in place; a caller that wires references into the tree opens its own BuildScope around Build and
// the wiring, so the hooks wait for both.
#include "engine/scene/GameObject.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class JsonFields;
class JsonView;
class RectTransform;
class World;

struct UiTreeOptions {
    // Text for a "key"; unset: the key itself is shown.
    std::function<std::string(const std::string& key)> resolveText;
};

class UiTree {
public:
    // Throws ContentError (file and field) on a bad description; nothing is left in the world then.
    static GameObject& Build(World& world, const JsonView& node, Transform* parent, const UiTreeOptions& options = {});
    // Sets the placement keys of a node description on `rt`; those it leaves out keep rt's values.
    static void Place(RectTransform& rt, const JsonView& node);
    static void Place(RectTransform& rt, const JsonFields& node);
    // A descendant by a path of names ("Panel/Next"); nullptr when there is none.
    static GameObject* Find(const GameObject& root, std::string_view path);
};

} // namespace engine
