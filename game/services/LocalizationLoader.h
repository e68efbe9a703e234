#pragma once
// Chooses the language when the first scene is created: the authored code if there is one, else the
// device's language.
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class KeyValueStore;
}

namespace Talvik {

class LocalizationManager;

class LocalizationLoader : public engine::Cloneable<LocalizationLoader> {
public:
    static constexpr const char* PREFS_LANGUAGE = "language";

    LocalizationManager* manager = nullptr;
    // Empty: the device's language.
    std::string defaultLanguage;

    // An empty code takes the device's language; a code the game does not ship is logged and the
    // default language is used instead.
    static void LoadLanguage(LocalizationManager& manager, std::string code);
    // Writes the current code under "language" and commits.
    static void SaveLanguage(const LocalizationManager& manager, engine::KeyValueStore& store);

protected:
    void OnCreate() override;
};

} // namespace Talvik
