#include "game/ui/LobbyStartHint.h"

#include "engine/render/TextLabel.h"
#include "game/profile/PlayerData.h"
#include "game/units/InputControls.h"

namespace Talvik::PondRush {

bool LobbyStartHint::shown() const { return label != nullptr && label->visible; }

void LobbyStartHint::OnFrame() {
    if (label == nullptr) return;
    if (!_started && inputControls != nullptr) {
        float x = 0.0f, y = 0.0f;
        inputControls->GetInput(x, y);
        // The same first movement that starts the match puts the hint away for good.
        _started = x * x + y * y > 0.0f;
    }
    const bool newPlayer = playerData == nullptr || playerData->CurrentLevel() < untilLevel;
    label->visible = newPlayer && !_started;
}

} // namespace Talvik::PondRush
