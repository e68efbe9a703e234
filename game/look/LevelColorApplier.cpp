/*
 * Applies the parts that are present and, without a colour set, logs an error and paints nothing.
 */
#include "game/look/LevelColorApplier.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/look/LevelColorSet.h"

namespace Talvik::PondRush {

void LevelColorApplier::Apply() {
    if (colorSet == nullptr) {
        engine::Log::Error("LevelColorApplier: " + gameObject().name() + " has no colour set");
        return;
    }
    if (unitFoamColor != nullptr) colorSet->SetUnitFoamColor(*unitFoamColor);
    // Without a levelIndex function, level 0 picks the first pair.
    if (waterMaterial != nullptr) colorSet->ApplyWater(levelIndex ? levelIndex() : 0, *waterMaterial);
}

} // namespace Talvik::PondRush
