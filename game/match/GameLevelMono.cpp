#include "game/match/GameLevelMono.h"

#include "game/skins/DMSkinsController.h"

namespace Talvik::PondRush {

void GameLevelMono::OnCreate() {
    // Skins use this level's materials.
    if (dmSkinsController != nullptr && materialsCollection != nullptr)
        dmSkinsController->SetMaterialsCollection(materialsCollection);
}

} // namespace Talvik::PondRush
