#pragma once
// Wiring helpers for screens built from authored UI layouts: nodes found by path (a missing one is a
// content error naming the layout and the path), and labels whose text is a table key kept in the
// player's language.
#include "engine/content/Content.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace Talvik {
class LocalizationManager;
}

namespace pond {

engine::GameObject& Node(engine::GameObject& root, const std::string& path);

template <class T>
T* NodeComponent(engine::GameObject& root, const std::string& path) {
    T* c = Node(root, path).GetComponent<T>();
    if (c == nullptr) throw engine::ContentError(root.name() + "/" + path + ": the node lacks a needed part");
    return c;
}

// Every label under root whose text is a key of the table gets a Localize component for that key, so
// it shows the current language now and after every language change.
void LocalizeTexts(engine::GameObject& root, Talvik::LocalizationManager& manager);

} // namespace pond
