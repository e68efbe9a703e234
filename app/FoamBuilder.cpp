/*
 * Turns a level's foam description into checked numbers, then into objects under the level's root.
 * Spawning and drawing sit on separate objects that meet in the foam controller and destroyer
 * owned by GameAssets, so those must outlive the level. The blocks' template is shared between
 * this function and a small component that keeps it alive for the spawner's plain pointer.
 */
#include "app/FoamBuilder.h"

#include "app/GameAssets.h"
#include "app/LevelData.h"

#include "engine/content/Content.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/InstancedRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/look/FoamBlock.h"
#include "game/look/FoamDestroyerMono.h"
#include "game/look/FoamDestroyerObject.h"
#include "game/look/FoamFieldDrawer.h"
#include "game/look/FoamSpawner.h"

#include <glm/gtc/matrix_transform.hpp>

#include <memory>

namespace pond {

// gridSize has no fallback here, while the other fields keep the FoamFieldData defaults when left
// out. A bad value is reported on its own field.
FoamFieldData ReadFoamField(const engine::JsonView& view) {
    FoamFieldData d;
    d.center = view.Has("center") ? view["center"].AsVec3() : d.center;
    const glm::vec2 grid = view["gridSize"].AsVec2();
    d.gridSize = glm::ivec2(static_cast<int>(grid.x), static_cast<int>(grid.y));
    // The casts drop fractions, so comparing back finds them: 12.5 becomes 12, and 12.0 differs
    // from 12.5. The upper limit keeps a field to 200 x 200 = 40000 cells.
    if (d.gridSize.x < 1 || d.gridSize.y < 1 || d.gridSize.x > 200 || d.gridSize.y > 200 ||
        grid.x != static_cast<float>(d.gridSize.x) || grid.y != static_cast<float>(d.gridSize.y))
        view["gridSize"].Fail("expected two whole numbers from 1 to 200");
    d.blockSize = view.Float("blockSize", d.blockSize);
    // Written as a negated test so that NaN, which fails each comparison, is refused along with
    // zero and negatives.
    if (!(d.blockSize > 0.0f)) view["blockSize"].Fail("must be greater than 0");
    if (view.Has("randomOffset")) d.randomOffset = view["randomOffset"].AsVec3();
    if (d.randomOffset.x < 0.0f || d.randomOffset.y < 0.0f || d.randomOffset.z < 0.0f)
        view["randomOffset"].Fail("must not be negative");
    d.blockHeight = view.Float("blockHeight", d.blockHeight);
    if (!(d.blockHeight > 0.0f)) view["blockHeight"].Fail("must be greater than 0");
    return d;
}

namespace {

// Every unit carries this tag; it is what eats the foam.
const char* const kUnitTag = "Unit";

} // namespace

void AddFoamField(GameAssets& a, engine::GameObject& levelRoot, const LevelData& level, const std::string& key) {
    // Comes before the early return because the controller outlives the level: a level without
    // foam must clear the previous field too.
    a.foam.OnLevelInitialize();
    if (!level.foamField) return;
    // A copy, which the template's lambda captures by value, since the lambda can run after this
    // function has returned.
    const FoamFieldData field = *level.foamField;
    engine::World& world = levelRoot.world();
    Look& l = a.look;

    // The block template lives as long as the level's objects: the spawner instantiates from it.
    auto blockTemplate = std::make_shared<engine::ObjectTemplate>("FoamBlock", [&a, field](engine::GameObject& root) {
        // One unit taller than the block's own height: 0.3 gives a collider 1.3 high.
        auto& collider = root.AddComponent<engine::BoxCollider>(
            glm::vec3(field.blockSize, field.blockHeight + 1.0f, field.blockSize), true);
        // A darker rim just wider than the block and lower: seen only where the block borders a hole.
        engine::GameObject& shadow = root.world().CreateObject("Shadow", &root.transform());
        // For a centred mesh one unit high, this puts the rim's bottom at -0.05, level with the
        // block's. With height 0.3 the rim then spans -0.05 to 0.13 and the block -0.05 to 0.25.
        shadow.transform().SetLocalPosition({0.0f, field.blockHeight * 0.3f - 0.05f, 0.0f});
        shadow.transform().SetLocalScale({field.blockSize * 1.06f, field.blockHeight * 0.6f, field.blockSize * 1.06f});
        shadow.SetActive(false);
        auto& block = root.AddComponent<Talvik::PondRush::FoamBlock>();
        block.killTags = {kUnitTag};
        block.foamDestroyer = &a.foamDestroyer;
        block.foamController = &a.foam;
        block.foamCollider = &collider;
        block.foamShadow = &shadow;
    });

    engine::GameObject& fieldObject = world.CreateObject("FoamField", &levelRoot.transform());
    fieldObject.transform().SetLocalPosition(field.center);
    // Seeded from the level id alone, so a level starts from the same jitter draws each time it is
    // built: id 3 gives 3 * 7919 + 17 = 23774.
    a.foamRandom.Seed(static_cast<std::uint64_t>(level.id) * 7919u + 17u);
    auto& spawner = fieldObject.AddComponent<Talvik::PondRush::FoamSpawner>();
    // A plain pointer that owns nothing; the Keep component below holds the template once this
    // function's own reference is gone.
    spawner.foamTemplate = blockTemplate.get();
    spawner.blockSize = field.blockSize;
    spawner.gridSize = field.gridSize;
    spawner.randomOffset = field.randomOffset;
    spawner.foamController = &a.foam;
    spawner.random = &a.foamRandom;
    fieldObject.AddComponent<Talvik::PondRush::FoamDestroyerMono>().foamDestroyer = &a.foamDestroyer;

    // Parented to the level root and not to FoamField, so the field's centre is not part of this
    // object's transform.
    engine::GameObject& drawObject = world.CreateObject("FoamDraw", &levelRoot.transform());
    auto& blocks = drawObject.AddComponent<engine::InstancedRenderer>();
    blocks.mesh = l.Mesh("wall");
    blocks.material = l.AddMat(key + "foamBlock", level.foam);
    auto& shadows = drawObject.AddComponent<engine::InstancedRenderer>();
    shadows.mesh = l.Mesh("wall");
    // The level's water colour at 55% brightness, with alpha forced to 1.
    shadows.material = l.AddMat(key + "foamShadow", glm::vec4(glm::vec3(level.water) * 0.55f, 1.0f));
    auto& drawer = drawObject.AddComponent<Talvik::PondRush::FoamFieldDrawer>();
    drawer.foamController = &a.foam;
    drawer.foamDestroyer = &a.foamDestroyer;
    drawer.blocks = &blocks;
    drawer.shadows = &shadows;
    // The scale applies first and the lift after it, so the lift stays in world-sized units. Block
    // size 1.2 and height 0.3 give a box 1.164 wide, lifted by 0.10; the 3% taken off the width
    // leaves a seam between neighbours.
    drawer.blockMesh = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, field.blockHeight * 0.5f - 0.05f, 0.0f)),
                                  glm::vec3(field.blockSize * 0.97f, field.blockHeight, field.blockSize * 0.97f));
    // The template goes with the field's objects.
    struct Keep final : engine::Component {
        std::shared_ptr<engine::ObjectTemplate> keep;
    };
    drawObject.AddComponent<Keep>().keep = blockTemplate;

    // An opening where every unit starts, so the ducks can eat their way out.
    for (const Talvik::PondRush::SpawnZone& zone : level.units.spawnZones) {
        // Zone positions are taken relative to the level root, the same frame as the field's
        // centre.
        engine::GameObject& marker = world.CreateObject("FoamOpening", &levelRoot.transform());
        marker.transform().SetLocalPosition(zone.position);
        marker.AddComponent<Talvik::PondRush::FoamDestroyerObject>().foamController = &a.foam;
    }
}

} // namespace pond
