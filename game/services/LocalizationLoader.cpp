/*
 * Settles which language code the manager gets: the one passed in, else the device's, with the
 * manager's default replacing a code that is not known. OnCreate applies this to the authored
 * code, and needs manager set beforehand.
 */
#include "game/services/LocalizationLoader.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "game/services/LocalizationManager.h"

namespace Talvik {

void LocalizationLoader::LoadLanguage(LocalizationManager& manager, std::string code) {
    if (code.empty()) code = manager.GetDefaultLanguageName();
    engine::Log::Info("LoadLanguage : " + code);
    if (!LocalizationManager::IsKnownLanguage(code)) {
        // A mistyped code would show every key; the default language is the readable choice.
        engine::Log::Warning("LocalizationLoader: unknown language code '" + code + "', using " +
                             manager.defaultLanguage());
        code = manager.defaultLanguage();
    }
    manager.SetLanguage(code);
}

void LocalizationLoader::SaveLanguage(const LocalizationManager& manager, engine::KeyValueStore& store) {
    // The code stored is the one the manager holds, so after a fallback it is the default
    // language, not the mistyped code.
    store.SetString(PREFS_LANGUAGE, manager.GetLanguage());
    store.Save();
}

void LocalizationLoader::OnCreate() {
    if (manager == nullptr) {
        engine::Log::Warning("LocalizationLoader: no localization manager on " + gameObject().name());
        return;
    }
    LoadLanguage(*manager, defaultLanguage);
}

} // namespace Talvik
