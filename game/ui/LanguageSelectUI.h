#pragma once
// The language choice of the settings screen: one button per shipped language, the current one
// marked. A choice is stored under "language" and every visible label takes the new texts at once.
#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class KeyValueStore;
}

namespace Talvik {

class LocalizationManager;

class LanguageSelectUI : public engine::Component {
public:
    struct Choice {
        std::string code;
        // Shown while this language is the current one.
        engine::GameObject* selectedMark = nullptr;
    };

    LocalizationManager* manager = nullptr;
    engine::KeyValueStore* store = nullptr;
    std::vector<Choice> choices;
    // Texts written by the code (formats, numbers) are rewritten here.
    std::vector<std::function<void()>> onLanguageChanged;

    void OnLanguageClick(const std::string& code);
    void ShowSelection();

protected:
    void OnEnable() override { ShowSelection(); }
};

} // namespace Talvik
