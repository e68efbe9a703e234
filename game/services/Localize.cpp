/*
 * Finds both label components once at start, then writes the text on subscribing and again on each
 * language report. The target is picked in a fixed order: text label, UI label, then the object as
 * a whole.
 */
#include "game/services/Localize.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/services/LocalizationManager.h"

namespace Talvik {

void Localize::OnStart() {
    _label.Reset(gameObject().GetComponent<engine::TextLabel>());
    _uiText.Reset(gameObject().GetComponent<engine::UiText>());
    if (manager == nullptr) {
        engine::Log::Warning("Localize: no localization manager on " + gameObject().name() + "; key " + key +
                             " is not applied");
        return;
    }
    manager->Subscribe(*this);
    _subscribed = true;
    OnLanguageChanged();
}

void Localize::OnLanguageChanged() {
    if (manager == nullptr || key.empty()) return;
    if (engine::TextLabel* label = _label.Get()) manager->SetLabelText(label, key);
    else if (engine::UiText* text = _uiText.Get()) text->SetText(manager->GetText(key));
    else manager->SetObjectText(gameObject(), key, true);
}

void Localize::OnDestroy() {
    // An object destroyed before its first tick never subscribed, so the flag keeps it from
    // withdrawing a registration it does not have.
    if (_subscribed && manager != nullptr) manager->Unsubscribe(*this);
    _subscribed = false;
}

} // namespace Talvik
