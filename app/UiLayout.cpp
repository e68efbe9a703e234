/*
 * Finds nodes of an authored layout by path, throwing when one is absent, and walks a node tree
 * depth first so that labels holding a table key follow the player's language.
 */
#include "app/UiLayout.h"

#include "engine/ui/UiText.h"
#include "engine/ui/UiTree.h"
#include "game/services/LocalizationManager.h"
#include "game/services/Localize.h"

namespace pond {
namespace {

void Walk(engine::Transform& t, Talvik::LocalizationManager& manager) {
    engine::GameObject& o = t.gameObject();
    // A node that already has a Localize is skipped, so a second pass over the tree adds no
    // duplicate and keeps the key it has.
    if (auto* text = o.GetComponent<engine::UiText>(); text != nullptr && o.GetComponent<Talvik::Localize>() == nullptr) {
        const auto& table = manager.content();
        if (!text->text.empty() && table.find(text->text) != table.end()) {
            auto& localize = o.AddComponent<Talvik::Localize>();
            localize.manager = &manager;
            // The key is saved before SetText replaces the text that held it.
            localize.key = text->text;
            text->SetText(manager.GetText(localize.key));
        }
    }
    for (engine::Transform* child : t.children()) Walk(*child, manager);
}

} // namespace

engine::GameObject& Node(engine::GameObject& root, const std::string& path) {
    engine::GameObject* o = engine::UiTree::Find(root, path);
    if (o == nullptr) throw engine::ContentError(root.name() + ": no node '" + path + "' in the layout");
    return *o;
}

void LocalizeTexts(engine::GameObject& root, Talvik::LocalizationManager& manager) {
    manager.GetText("level"); // builds the table of the current language
    Walk(root.transform(), manager);
}

} // namespace pond
