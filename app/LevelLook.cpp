/*
 * Decides how levels, toys and units look, from the levels' own colours overlaid with a look file,
 * and attaches the components that show it. LevelLooks::Load comes first: it settles the colour
 * sets and sizes, then builds the foam mesh and material. The free functions are then called per
 * object. AddLevelLook hands out pointers into the LevelLooks, which must therefore outlive the
 * levels that use it.
 */
#include "app/LevelLook.h"

#include "app/GameAssets.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/look/LevelColorApplier.h"
#include "game/look/LevelEnvironment.h"
#include "game/look/RandomRotator.h"
#include "game/match/GameLevelMono.h"

#include <set>

namespace pond {

namespace PR = Talvik::PondRush;

namespace {

const char* const kLookFile = "look.json";

// The colour set a level has from levels.json alone.
PR::LevelColorSet DefaultColorSet(const LevelData& level) {
    PR::LevelColorSet set;
    set.name = level.name;
    set.cameraColor = level.sky;
    set.unitFoamColor = level.foam;
    set.waterColors.push_back({level.water, level.foam});
    return set;
}

glm::vec3 ReadAngles(const engine::JsonView& view) {
    const glm::vec3 angles = view.AsVec3();
    for (int i = 0; i < 3; ++i)
        if (!(angles[i] >= 0.0f && angles[i] <= 360.0f)) view.Fail("angles must lie in [0, 360]");
    return angles;
}

} // namespace

// Starts each level from its default set and lets the file override single parts, so an entry may
// give just one colour. Results stay in locals until the end, and Load's fallback relies on this:
// after a failure the foam sizes are still the earlier ones.
void LevelLooks::Read(const engine::JsonView& root, const std::vector<LevelData>& levels) {
    std::map<int, PR::LevelColorSet> sets;
    for (const LevelData& level : levels) sets[level.id] = DefaultColorSet(level);

    glm::vec3 angles(0.0f);
    if (root.Has("toys")) angles = ReadAngles(root["toys"]["randomAngles"]);

    float radius = foamRadius;
    float thickness = foamThickness;
    float height = foamHeight;
    if (root.Has("unitFoam")) {
        const engine::JsonView foam = root["unitFoam"];
        // Fields left out fall back to the current sizes, and the checks below run on the mix: a
        // file giving only a radius of 0.5 fails if the present thickness is 0.5 or more.
        radius = foam.Float("radius", radius);
        thickness = foam.Float("thickness", thickness);
        height = foam.Float("height", height);
        if (!(radius > 0.0f)) foam["radius"].Fail("must be above 0");
        if (!(thickness > 0.0f && thickness < radius)) foam["thickness"].Fail("must be above 0 and below the radius");
        if (!(height >= 0.0f)) foam["height"].Fail("must not be negative");
    }

    if (root.Has("levels")) {
        const engine::JsonView list = root["levels"];
        if (!list.isArray()) list.Fail("must be an array");
        std::set<int> seen;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const engine::JsonView entry = list[i];
            const int id = entry.Int("id");
            if (!seen.insert(id).second) entry["id"].Fail("level " + std::to_string(id) + " is listed twice");
            // sets holds exactly the ids from levels, so an entry for an unknown level is an error
            // rather than a silent addition.
            auto it = sets.find(id);
            if (it == sets.end()) entry["id"].Fail("no level has id " + std::to_string(id));
            PR::LevelColorSet& set = it->second;
            if (entry.Has("unitFoam")) set.unitFoamColor = entry["unitFoam"].AsColor();
            if (entry.Has("waterColors")) {
                const engine::JsonView pairs = entry["waterColors"];
                if (!pairs.isArray() || pairs.size() == 0) pairs.Fail("must be a non-empty array");
                // The default pair goes first, so a level listing three pairs ends with three, not
                // four.
                set.waterColors.clear();
                for (std::size_t k = 0; k < pairs.size(); ++k)
                    set.waterColors.push_back({pairs[k]["water"].AsColor(), pairs[k]["foam"].AsColor()});
            }
        }
    }

    // Only a fully valid file replaces anything.
    colorSets = std::move(sets);
    toyRandomAngles = angles;
    foamRadius = radius;
    foamThickness = thickness;
    foamHeight = height;
}

void LevelLooks::Load(Look& look, const std::vector<LevelData>& levels) {
    try {
        const engine::ContentFile file = engine::ContentFile::Load(kLookFile);
        Read(file.root(), levels);
    } catch (const engine::ContentError& e) {
        engine::Log::Error(std::string("LevelLooks: ") + e.what() + "; using the levels' own colours");
        // The failure may have come before Read assigned anything, so the sets are rebuilt here
        // from levels; otherwise ColorSetFor could find none.
        colorSets.clear();
        for (const LevelData& level : levels) colorSets[level.id] = DefaultColorSet(level);
        toyRandomAngles = glm::vec3(0.0f);
    }
    // Runs after success and failure alike, because AddUnitFoam looks up the mesh and material by
    // name either way.
    BuildFoamAssets(look);
}

void LevelLooks::BuildFoamAssets(Look& look) {
    engine::Material* material = look.AddMat(kUnitFoamMaterial, glm::vec4(1.0f), engine::ShaderKind::Unlit);
    material->SetColor(PR::UnitFoamColor::kFoamColorProperty, glm::vec4(1.0f));
    look.meshes[kUnitFoamMesh] = engine::Meshes::Torus(foamRadius, foamThickness, 20, 6);
    unitFoam.foamMaterials = {material};
}

const PR::LevelColorSet* LevelLooks::ColorSetFor(int levelId) const {
    auto it = colorSets.find(levelId);
    return it != colorSets.end() ? &it->second : nullptr;
}

void AddLevelLook(GameAssets& assets, const LevelLooks& looks, engine::GameObject& levelRoot, const LevelData& level,
                  const std::string& key, PR::GameLevelMono& mono) {
    Look& look = assets.look;
    engine::Material* water = look.FindMat(key + "water");
    engine::Material* walls = look.FindMat(key + "wall");
    if (water == nullptr || walls == nullptr)
        engine::Log::Error("LevelLook: level " + std::to_string(level.id) + " has no pool materials under '" + key + "'");

    // The walls stand for the level's surroundings: their material carries the sky colour.
    auto& environment = levelRoot.AddComponent<PR::LevelEnvironment>();
    environment.pillarsMaterial = walls;
    if (walls != nullptr) walls->SetColor(PR::LevelEnvironment::kSkyColorProperty, level.sky);
    // Captures the component by reference, so mono must not call this once levelRoot's environment
    // is gone.
    mono.skyColor = [&environment] { return environment.GetSkyColor(); };

    const PR::LevelColorSet* set = looks.ColorSetFor(level.id);
    if (set == nullptr) {
        engine::Log::Error("LevelLook: no colour set for level " + std::to_string(level.id));
        return;
    }
    auto& applier = levelRoot.AddComponent<PR::LevelColorApplier>();
    // The applier gets pointers, not copies: reading looks again replaces the map and would leave
    // colorSet pointing at a destroyed entry.
    applier.colorSet = set;
    applier.unitFoamColor = &looks.unitFoam;
    applier.waterMaterial = water;
    const Talvik::PlayerData* profile = &assets.playerData;
    // Looked up on each call, so the index follows the win counter as it changes; the captured
    // pointer needs assets to outlive the level.
    applier.levelIndex = [profile] { return profile->CurrentWin(); };
}

void AddToyLook(const LevelLooks& looks, engine::GameObject& toyRoot) {
    auto& rotator = toyRoot.AddComponent<Talvik::Animations::RandomRotator>();
    rotator.randomAngles = looks.toyRandomAngles;
}

void TurnIdleToy(engine::Transform& toy) {
    // A toy without a RandomRotator is left as it is, so AddToyLook must have run for the turn to
    // happen.
    if (auto* rotator = toy.gameObject().GetComponent<Talvik::Animations::RandomRotator>()) rotator->Rotate();
}

// Hangs the foam under the unit's model, so it moves with the model and foamHeight is measured
// from the model's origin in its local space. Load must have run before.
engine::GameObject& AddUnitFoam(const LevelLooks& looks, Look& look, engine::GameObject& unitModel) {
    engine::GameObject& foam = unitModel.world().CreateObject("Foam", &unitModel.transform());
    foam.transform().SetLocalPosition(glm::vec3(0.0f, looks.foamHeight, 0.0f));
    // Flattened onto the water.
    foam.transform().SetLocalScale(glm::vec3(1.0f, 0.2f, 1.0f));
    foam.AddComponent<engine::MeshRenderer>(look.Mesh(LevelLooks::kUnitFoamMesh),
                                            look.Mat(LevelLooks::kUnitFoamMaterial));
    return foam;
}

} // namespace pond
