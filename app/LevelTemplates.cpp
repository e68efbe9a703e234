/*
 * Fills the pool list with one template per loaded level and holds the code those templates run to
 * assemble a level under a given root. A level starts with its pool, then gets spawners on
 * children of their own, then the GameLevelMono that is handed pointers to them, and last the
 * look, foam and spectators. The callbacks keep pointers into GameAssets, so its level, booster
 * and gate lists must stay put as long as the templates can still be used.
 */
#include "app/Templates.h"

#include "app/FoamBuilder.h"
#include "app/GameAssets.h"
#include "app/MatchFxBuilder.h"
#include "app/LevelLook.h"
#include "app/PoolBuilder.h"
#include "app/TemplateParts.h"

#include "game/core/EventByTime.h"
#include "game/match/GameLevelMono.h"
#include "game/pickups/AreaSpawner.h"
#include "game/pickups/DeathMatchUnitsSpawner.h"
#include "game/pickups/MathPowerupsSpawner.h"

namespace pond {
namespace {

// A spawner on its own child, which is also where it puts what it spawns.
template <class Spawner>
Spawner& AddSpawner(engine::GameObject& root, const std::string& name, bool spawnOnStart) {
    // Each spawner gets a separate child at the root's origin, so what the units, toys, boosters
    // and gates spawners create stays under separate parents.
    engine::GameObject& object = Child(root, name, glm::vec3(0.0f));
    auto& spawner = object.AddComponent<Spawner>();
    spawner.objectsRoot = &object.transform();
    spawner.spawnOnStart = spawnOnStart;
    return spawner;
}

// The math gates and their timed top-up, when the level has gates and places for them.
void AddGates(engine::GameObject& root, const LevelData& level, const std::vector<PR::WeightedTemplate>& gates,
              PR::GameLevelMono& mono) {
    // Leaving here adds no child and does not touch mono's three math members, so a level without
    // gates keeps whatever defaults they have.
    if (gates.empty() || level.mathPoints.empty()) return;
    auto& math = AddSpawner<PR::MathPowerupsSpawner>(root, "MathGates", false);
    math.objectsCount = level.mathCount;
    math.templates = gates;
    math.spawnPositions = level.mathPoints;
    auto& topUp = math.gameObject().AddComponent<Talvik::EventByTime>();
    topUp.delay = level.mathTopUpPeriod;
    topUp.loop = true;
    // The top-up does not start by itself; mono receives a pointer to it below.
    topUp.activateOnStart = false;
    // The capture refers to the component, not to the local name, so it stays valid after this
    // function returns, for as long as the spawner exists.
    topUp.callback = [&math] { math.Spawn(0); };
    mono.mathSpawner = &math;
    mono.spawnMath = [&math](int count) { math.Spawn(count); };
    mono.mathTopUp = &topUp;
}

void BuildLevel(GameAssets& a, engine::GameObject& root, const LevelData& level, const PR::TemplatesList& boosterList,
                const std::vector<PR::WeightedTemplate>& gates, const std::string& key) {
    BuildPool(a, root, level, key);

    auto& units = AddSpawner<PR::DeathMatchUnitsSpawner>(root, "Units", false);
    units.unitsTemplates = &a.units;
    units.playerTemplateId = kPlayerUnitTemplateId;
    units.botTemplateId = kBotUnitTemplateId;
    units.settings = level.units;

    auto& toys = AddSpawner<PR::AreaSpawner>(root, "Toys", false);
    toys.objectTemplate = &a.toyTemplate;
    toys.settings = level.toys;

    // With an empty booster list the spawner is still made, so mono.powerupsSpawner is set, but it
    // does not spawn on start.
    auto& boosters = AddSpawner<PR::AreaSpawner>(root, "Boosters", !boosterList.templates.empty());
    boosters.templatesList = &boosterList;
    boosters.settings = level.boosters;

    auto& mono = root.AddComponent<PR::GameLevelMono>();
    AddGates(root, level, gates, mono);
    mono.agentsSpawner = &units;
    mono.toysSpawner = &toys;
    mono.powerupsSpawner = &boosters;
    mono.dmSkinsController = &a.skinsController;
    mono.materialsCollection = &a.colours;
    AddLevelLook(a, a.levelLooks, root, level, key, mono);
    AddFoamField(a, root, level, key);
    AddSpectators(a, root, level, key);
}

} // namespace

void BuildLevelTemplates(GameAssets& a) {
    // Cleared first, so a second call replaces the templates instead of listing every level twice.
    a.pools.templates.clear();
    for (std::size_t li = 0; li < a.levels.size(); ++li) {
        const LevelData* level = &a.levels[li];
        // levelBoosters and levelGates run parallel to levels: index li must exist in both, and
        // the booster pointer must not be null because the callback dereferences it.
        const PR::TemplatesList* boosterList = a.levelBoosters[li].get();
        const std::vector<PR::WeightedTemplate>* gates = &a.levelGates[li];
        // Keeps the levels' materials apart by name: id 3 gives "level3.", hence "level3.water"
        // and "level3.wall".
        const std::string key = "level" + std::to_string(level->id) + ".";
        a.pools.templates.push_back({level->id, engine::ObjectTemplate("Level" + std::to_string(level->id),
            [&a, level, boosterList, gates, key](engine::GameObject& root) {
                BuildLevel(a, root, *level, *boosterList, *gates, key);
            })});
    }
}

} // namespace pond
