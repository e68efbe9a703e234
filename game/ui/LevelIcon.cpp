/*
 * Gives a level icon its look by switching on the object whose index equals the state's value, and
 * fills in the bonus mark and the number.
 */
#include "game/ui/LevelIcon.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UiText.h"

#include <string>

namespace Talvik {

void LevelIcon::Init(LevelIconState state, bool isBonusLevel) {
    _state = state;
    // A null slot is skipped.
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i] != nullptr) states[i]->SetActive(static_cast<int>(i) == static_cast<int>(state));
    if (bonusLevelMark != nullptr) bonusLevelMark->SetActive(isBonusLevel);
}

void LevelIcon::SetNumber(int level) {
    if (numberLabel != nullptr) numberLabel->SetText(std::to_string(level));
}

} // namespace Talvik
