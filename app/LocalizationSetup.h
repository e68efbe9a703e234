#pragma once
// The texts of the game: the "Strings" table from the content folder and the language, chosen once at
// start from the device's language unless a code is forced.
#include "engine/locale/SystemLanguage.h"
#include "game/services/LocalizationManager.h"

#include <string>

namespace pond {

struct Localization {
    // Reads the platform's preferred locales (the window backend hands them over; else the environment).
    engine::PlatformSystemLanguage systemLanguage;
    Talvik::LocalizationManager manager;
};

// Loads content/Strings.xml into the manager and sets the language: forcedLanguage when not empty,
// else the device's. A missing or malformed table is logged and every text shows its key.
void SetUpLocalization(Localization& localization, const std::string& forcedLanguage = "");

} // namespace pond
