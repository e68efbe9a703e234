#pragma once
// Keeps every duck that shows the player outside matches in the profile's current skin.
#include "engine/core/WeakRef.h"

#include <vector>

namespace Talvik {
class PlayerData;
}

namespace Talvik::PondRush {

class UnitSkinBehaviour;

class PlayerSkinController {
public:
    PlayerData* playerData = nullptr;

    // Adds the duck (once) and dresses it in the current skin at once.
    void RegisterPlayerInstance(UnitSkinBehaviour* inst);
    // Re-dresses every registered duck that still exists; destroyed ones are skipped.
    void ApplyCurrentSkin();
    void Clear() { _playerInstances.clear(); }
    std::size_t instanceCount() const { return _playerInstances.size(); }

private:
    std::vector<engine::WeakRef<UnitSkinBehaviour>> _playerInstances;
};

} // namespace Talvik::PondRush
