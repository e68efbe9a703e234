#include "game/ui/LanguageSelectUI.h"

#include "engine/scene/GameObject.h"
#include "game/services/LocalizationLoader.h"
#include "game/services/LocalizationManager.h"

namespace Talvik {

void LanguageSelectUI::OnLanguageClick(const std::string& code) {
    if (manager == nullptr) return;
    // An unknown code falls back (logged) to the default language; what is stored is what is shown.
    LocalizationLoader::LoadLanguage(*manager, code);
    if (store != nullptr) LocalizationLoader::SaveLanguage(*manager, *store);
    manager->OnLanguageChanged();
    for (const auto& refresh : onLanguageChanged)
        if (refresh) refresh();
    ShowSelection();
}

void LanguageSelectUI::ShowSelection() {
    const std::string current = manager != nullptr ? manager->GetLanguage() : std::string();
    for (const Choice& c : choices)
        if (c.selectedMark != nullptr) c.selectedMark->SetActive(c.code == current);
}

} // namespace Talvik
