/*
 * Copies the set's stored colours onto cameras, unit foam and water materials. ApplyWater picks
 * its pair through WaterColorFor, and TestColor follows the same path with the preview material,
 * so both choose alike. Missing pairs or a missing preview material are logged and nothing is
 * painted.
 */
#include "game/look/LevelColorSet.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/look/UnitFoamColor.h"

namespace Talvik::PondRush {

void LevelColorSet::ApplyCamera(engine::Camera& camera) const { camera.backgroundColor = cameraColor; }

// With 3 pairs, level 4 gives pair 1 and level -1 gives pair 2 (-1 + 3). The pointer leads into
// waterColors, so it must not be kept across changes to that list.
const LevelColorSet::WaterColor* LevelColorSet::WaterColorFor(int levelIndex) const {
    if (waterColors.empty()) return nullptr;
    const int count = static_cast<int>(waterColors.size());
    // A true modulo, so negative level numbers still land on a pair.
    const int i = ((levelIndex % count) + count) % count;
    return &waterColors[static_cast<std::size_t>(i)];
}

void LevelColorSet::ApplyWater(int levelIndex, engine::Material& material) const {
    const WaterColor* pair = WaterColorFor(levelIndex);
    if (pair == nullptr) {
        engine::Log::Error("LevelColorSet: " + name + " has no water colours");
        return;
    }
    if (material.HasProperty(kWaterColorProperty)) material.SetColor(kWaterColorProperty, pair->waterColor);
    if (material.HasProperty(kFoamColorProperty)) material.SetColor(kFoamColorProperty, pair->foamColor);
}

void LevelColorSet::SetUnitFoamColor(const UnitFoamColor& unitFoam) const { unitFoam.ColorFoam(unitFoamColor); }

void LevelColorSet::TestColor(int colorIndex) const {
    if (myWaterMaterial == nullptr) {
        engine::Log::Error("LevelColorSet: " + name + " has no preview water material");
        return;
    }
    ApplyWater(colorIndex, *myWaterMaterial);
}

} // namespace Talvik::PondRush
