/*
 * Opening a tab disables its button, and a tap passes tabIndex on only while the tab is closed.
 */
#include "game/ui/SkinsTabButton.h"

#include "game/ui/SpriteButton.h"

namespace Talvik {

void SkinsTabButton::SetActive(bool value) {
    _open = value;
    if (spriteButton != nullptr) spriteButton->ToggleState(value ? ButtonState::Disabled : ButtonState::Normal);
}

void SkinsTabButton::OnButtonClick() {
    if (_open) return;
    // A closed tab's button can also be disabled on its own.
    if (spriteButton != nullptr && !spriteButton->IsEnabled()) return;
    if (_clickCallback) _clickCallback(tabIndex);
}

} // namespace Talvik
