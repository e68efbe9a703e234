#pragma once
// Gives the text label of its scene object (a UI label too; without either, every non-empty label below
// it) the text of an authored key, on its first tick and whenever the manager reports a language change.
#include "engine/core/WeakRef.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiText.h"

#include <string>

namespace Talvik {

class LocalizationManager;

class Localize : public engine::Cloneable<Localize> {
public:
    LocalizationManager* manager = nullptr;
    std::string key;

    Localize() = default;
    // A copy is wired to the same manager but finds its own label and subscribes on its own first tick.
    Localize(const Localize& other) : Cloneable(other), manager(other.manager), key(other.key) {}

    void OnLanguageChanged();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::WeakRef<engine::TextLabel> _label;
    engine::WeakRef<engine::UiText> _uiText;
    bool _subscribed = false;
};

} // namespace Talvik
