#pragma once
// The lobby's "drag to swim" line for a new player: shown until the first drag starts the match, and
// only while the profile is still on its first levels.
#include "engine/scene/Component.h"

namespace engine {
class TextLabel;
}

namespace Talvik {
class PlayerData;
}

namespace Talvik::PondRush {

class InputControls;

class LobbyStartHint : public engine::Cloneable<LobbyStartHint> {
public:
    engine::TextLabel* label = nullptr;
    const PlayerData* playerData = nullptr;
    const InputControls* inputControls = nullptr;
    // Shown while the profile's level is below this.
    int untilLevel = 2;

    bool shown() const;

protected:
    void OnFrame() override;

private:
    bool _started = false;
};

} // namespace Talvik::PondRush
