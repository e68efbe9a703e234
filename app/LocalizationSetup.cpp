/*
 * Prepares the text manager in order: the device language source and the table first, then the
 * language, forced or not.
 */
#include "app/LocalizationSetup.h"

#include "game/services/LocalizationLoader.h"

namespace pond {

void SetUpLocalization(Localization& localization, const std::string& forcedLanguage) {
    Talvik::LocalizationManager& manager = localization.manager;
    manager.systemLanguage = &localization.systemLanguage;
    manager.LoadTable();
    Talvik::LocalizationLoader::LoadLanguage(manager, forcedLanguage);
}

} // namespace pond
