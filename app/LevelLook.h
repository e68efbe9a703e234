#pragma once
// The level look and ambient motion as the app's templates carry them: per level colour sets (camera,
// unit foam, water pairs) built from content/levels.json and content/look.json, the level's environment
// and the toys' random turn.
#include "app/LevelData.h"

#include "game/look/LevelColorSet.h"
#include "game/look/UnitFoamColor.h"

#include <glm/glm.hpp>

#include <map>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class JsonView;
class Transform;
} // namespace engine

namespace Talvik::PondRush {
class GameLevelMono;
}

namespace pond {

class GameAssets;
struct Look;

class LevelLooks {
public:
    // Names of the shared look assets in Look.
    static constexpr const char* kUnitFoamMaterial = "unitFoam";
    static constexpr const char* kUnitFoamMesh = "unitFoam";

    // The units' shared foam materials (one call recolours all of them).
    Talvik::PondRush::UnitFoamColor unitFoam;
    // By level id.
    std::map<int, Talvik::PondRush::LevelColorSet> colorSets;
    // Limits of a toy's random turn, degrees either way per axis.
    glm::vec3 toyRandomAngles{0.0f};
    // Foam ring around a unit, in the unit model's space.
    float foamRadius = 0.8f;
    float foamThickness = 0.14f;
    float foamHeight = 0.03f;

    // Reads content/look.json for the given levels; a missing or malformed file is logged and every level
    // keeps its levels.json colours (sky, foam, water and foam pair), toys do not turn.
    void Load(Look& look, const std::vector<LevelData>& levels);
    // As Load, from a document; throws engine::ContentError naming the field.
    void Read(const engine::JsonView& root, const std::vector<LevelData>& levels);
    // The foam material and mesh in the shared look, and the foam list pointing at them.
    void BuildFoamAssets(Look& look);

    const Talvik::PondRush::LevelColorSet* ColorSetFor(int levelId) const;
};

// Adds the level's look to a level template's root: call after the pool (water and wall materials
// "<key>water" and "<key>wall") is built. Paints the unit foam and the water pair of the level number being
// played when the level is created, and makes the level's sky (the walls' "_FogColor") the GameLevelMono's.
void AddLevelLook(GameAssets& assets, const LevelLooks& looks, engine::GameObject& levelRoot, const LevelData& level,
                  const std::string& key, Talvik::PondRush::GameLevelMono& mono);

// A toy template's random turn (limits from content/look.json); turned by TurnIdleToy and by animated spawns.
void AddToyLook(const LevelLooks& looks, engine::GameObject& toyRoot);
// For DMGameController::turnIdleToy: turns a toy once by its RandomRotator, if it has one.
void TurnIdleToy(engine::Transform& toy);

// A foam ring on the water around a unit, in the shared foam material (under the unit's scaled model,
// so it grows with the unit).
engine::GameObject& AddUnitFoam(const LevelLooks& looks, Look& look, engine::GameObject& unitModel);

} // namespace pond
