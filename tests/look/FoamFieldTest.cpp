// The foam field: eaten only from openings inward, with shadows, activations and the shrinking queue.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/render/InstancedRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"
#include "game/look/FoamBlock.h"
#include "game/look/FoamController.h"
#include "game/look/FoamDestroyer.h"
#include "game/look/FoamDestroyerMono.h"
#include "game/look/FoamDestroyerObject.h"
#include "game/look/FoamFieldDrawer.h"
#include "game/look/FoamSpawner.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using namespace Talvik::PondRush;

// At this tick the half second of shrinking takes 25 steps, which the step counts in the tests are
// chosen around.
constexpr float kTick = 0.02f;

// A 7 x 7 field of unit blocks centred on the origin, over a water plane of waterSize.
class FoamField : public ::testing::Test {
protected:
    // The grid and the destroyer stand before the world, so they are destroyed after it: blocks
    // and other components in the world hold plain pointers to both.
    FoamController grid;
    FoamDestroyer destroyer;
    engine::World world{9};
    engine::PhysicsWorld physics{world};
    // Runs once for each spawned block and wires it to the fixture's shared grid and destroyer. It
    // captures this, so the template is valid only as long as the fixture.
    engine::ObjectTemplate blockTemplate{"Foam", [this](engine::GameObject& root) {
        auto& collider = root.AddComponent<engine::BoxCollider>(glm::vec3(1.0f, 1.0f, 1.0f), true);
        engine::GameObject& shadow = world.CreateObject("Shadow", &root.transform());
        // Shadows start hidden and are shown only when a neighbouring block goes.
        shadow.SetActive(false);
        auto& block = root.AddComponent<FoamBlock>();
        block.killTags = {"Unit"};
        block.foamDestroyer = &destroyer;
        block.foamController = &grid;
        block.foamCollider = &collider;
        block.foamShadow = &shadow;
    }};
    FoamSpawner* spawner = nullptr;

    // Only sets the scene up. The blocks appear with the first world step, so tests step once
    // before they ask the grid for one.
    void Build(const glm::vec2& waterSize = glm::vec2(40.0f)) {
        engine::World::BuildScope scope(world);
        engine::GameObject& water = world.CreateObject("Water");
        water.SetLayer(engine::Layers::kWater);
        water.AddComponent<engine::PlaneCollider>(waterSize);
        engine::GameObject& field = world.CreateObject("Field");
        spawner = &field.AddComponent<FoamSpawner>();
        spawner->foamTemplate = &blockTemplate;
        spawner->gridSize = {7, 7};
        spawner->foamController = &grid;
        world.CreateObject("Destroyer").AddComponent<FoamDestroyerMono>().foamDestroyer = &destroyer;
    }

    // The world position of cell (x, y): the grid starts half its size left of and below the centre.
    static glm::vec3 Cell(int x, int y) { return {-3.5f + static_cast<float>(x), 0.0f, -3.5f + static_cast<float>(y)}; }

    engine::GameObject& Unit(const glm::vec3& at) {
        engine::GameObject& unit = world.CreateObject("Duck");
        // Must match an entry in the blocks' killTags, or touching a block has no effect.
        unit.SetTag("Unit");
        unit.AddComponent<engine::CharacterMover>(0.3f, 1.0f);
        unit.transform().SetPosition(at);
        return unit;
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(kTick);
    }

    // Counts what the grid still holds. A killed block leaves the grid at once, so one that is
    // still shrinking is not included.
    int Blocks() const {
        int n = 0;
        grid.ForEachBlock([&n](const FoamBlock&) { ++n; });
        return n;
    }
};

TEST_F(FoamField, SpawnsABlockOnEveryWaterCellAtWaterHeight) {
    // The water reaches from x = -2 to 2, under columns 2 to 5: the ray misses everywhere else.
    Build(glm::vec2(4.0f, 40.0f));
    Steps(1);
    ASSERT_EQ(grid.width(), 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            FoamBlock* b = grid.GetBlock(x, y);
            SCOPED_TRACE(testing::Message() << "cell " << x << "," << y);
            // Column 2 stands at -3.5 + 2 = -1.5 and column 5 at 1.5, both inside the water's half
            // width of 2; columns 1 and 6 stand at -2.5 and 2.5, outside it.
            const bool overWater = x >= 2 && x <= 5;
            ASSERT_EQ(b != nullptr, overWater);
            if (b == nullptr) continue;
            EXPECT_EQ(b->gridCoordinates(), glm::ivec2(x, y));
            // Every block starts closed, so nothing can be eaten before an opening is made.
            EXPECT_FALSE(b->colliderActive());
            EXPECT_EQ(b->transform().localPosition().y, 0.0f);
        }
    // Neighbour operations skip the empty cells.
    grid.OnDestroyFoamBlock(5, 3);
}

TEST_F(FoamField, NoBlockGoesWithoutAnOpening) {
    Build();
    Steps(1);
    engine::GameObject& duck = Unit(Cell(3, 3));
    // Crosses the whole of row 3 and stays three ticks in each cell, long enough for a touch to
    // register if a collider were open.
    for (int x = 0; x < 7; ++x) {
        duck.transform().SetPosition(Cell(x, 3));
        Steps(3);
    }
    EXPECT_EQ(Blocks(), 49);
    EXPECT_TRUE(destroyer.blocks().empty());
}

TEST_F(FoamField, DestroyingTheMiddleBlockShadowsThreeSidesAndOpensAllEightNeighbours) {
    Build();
    Steps(1);
    grid.GetBlock(3, 3)->Kill();
    // Empty straight after the kill, with no step in between.
    EXPECT_EQ(grid.GetBlock(3, 3), nullptr);
    // Left, right and the next row up get a shadow; the block at (3, 2) gets none.
    const std::set<std::pair<int, int>> shadows{{2, 3}, {4, 3}, {3, 4}};
    std::set<std::pair<int, int>> open;
    // Built from the controller's own offsets, so a change to that table moves the expectation
    // with it.
    for (const glm::ivec2& o : FoamController::_allNeighboursOffset) open.insert({3 + o.x, 3 + o.y});
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            const FoamBlock* b = grid.GetBlock(x, y);
            if (b == nullptr) continue;
            SCOPED_TRACE(testing::Message() << "cell " << x << "," << y);
            EXPECT_EQ(b->shadowShown(), shadows.count({x, y}) == 1);
            EXPECT_EQ(b->colliderActive(), open.count({x, y}) == 1);
        }
}

TEST_F(FoamField, AMarkedObjectOpensItsCellAndTheRingAroundEvenFromOutside) {
    Build();
    Steps(1);
    // Just outside the left edge, level with row 3: only column 0 of rows 2..4 opens.
    engine::GameObject& marker = world.CreateObject("Marker");
    marker.transform().SetPosition(Cell(-1, 3));
    // The ring around (-1, 3) covers columns -2 to 0 and rows 2 to 4, and only column 0 of it lies
    // in the field.
    marker.AddComponent<FoamDestroyerObject>().foamController = &grid;
    Steps(1);
    // The marker does its work once and then switches itself off.
    EXPECT_FALSE(marker.GetComponent<FoamDestroyerObject>()->enabled());
    int open = 0;
    grid.ForEachBlock([&open](const FoamBlock& b) { open += b.colliderActive() ? 1 : 0; });
    EXPECT_EQ(open, 3);
    for (int y = 2; y <= 4; ++y) EXPECT_TRUE(grid.GetBlock(0, y)->colliderActive());
}

TEST_F(FoamField, ABlockTouchedTwiceInOneTickIsQueuedOnce) {
    Build();
    Steps(1);
    // Opened by hand, since a closed block ignores the units. Both units then stand in the same
    // cell and touch it in the same tick.
    grid.GetBlock(3, 3)->ActivateCollider();
    Unit(Cell(3, 3) + glm::vec3(-0.1f, 0, 0));
    Unit(Cell(3, 3) + glm::vec3(0.1f, 0, 0));
    world.Step(kTick);
    ASSERT_EQ(destroyer.blocks().size(), 1u);
    EXPECT_EQ(grid.GetBlock(3, 3), nullptr);
    // It shrinks for half a second and is gone after it.
    Steps(10);
    ASSERT_EQ(destroyer.blocks().size(), 1u);
    EXPECT_LT(destroyer.blocks()[0].block->localScale().x, 1.0f);
    // Touched again while it shrinks: still one entry, and the shrinking goes on from where it was.
    FoamBlock* shrinking = destroyer.blocks()[0].block->gameObject().GetComponent<FoamBlock>();
    shrinking->Kill();
    // Asks the destroyer directly as well, so the queue itself has to turn down the second entry,
    // whatever the block does in Kill.
    destroyer.StartDestroyFoamBlock(*shrinking);
    ASSERT_EQ(destroyer.blocks().size(), 1u);
    // A restart would have put the time back to the full destroyTime.
    EXPECT_LT(destroyer.blocks()[0].timeLeft, destroyer.destroyTime);
    // Together with the ten ticks before, this makes 0.6 s, past the end of the shrinking.
    Steps(20);
    EXPECT_TRUE(destroyer.blocks().empty());
}

TEST_F(FoamField, AScriptedSwimFromAMarkedSpotClearsTheWholeField) {
    Build();
    Steps(1);
    engine::GameObject& marker = world.CreateObject("Marker");
    marker.transform().SetPosition(Cell(0, 0));
    // Opens the corner and its ring. From there each eaten block opens its neighbours, so the duck
    // always finds the next cell open.
    marker.AddComponent<FoamDestroyerObject>().foamController = &grid;
    engine::GameObject& duck = Unit(Cell(0, 0));
    // Row by row, back and forth, in small steps.
    for (int y = 0; y < 7; ++y)
        for (int i = 0; i <= 60; ++i) {
            // From 0 to 6 in 60 parts moves the duck 0.1 per tick, far less than a block's width,
            // so no cell is jumped over. Odd rows run from 6 back to 0, which keeps the path
            // unbroken.
            const float t = static_cast<float>(i) / 60.0f * 6.0f;
            const float x = (y % 2 == 0) ? t : 6.0f - t;
            duck.transform().SetPosition(Cell(0, y) + glm::vec3(x, 0, 0));
            world.Step(kTick);
        }
    // 0.6 s without movement lets the last blocks finish shrinking.
    Steps(30);
    EXPECT_EQ(Blocks(), 0);
    EXPECT_TRUE(destroyer.blocks().empty());
    // The block objects themselves must be gone, not just their entries in the grid and the queue.
    EXPECT_EQ(spawner->transform().childCount(), 0u);
}

TEST_F(FoamField, TheDrawerDrawsEveryBlockAndTheShownShadowsInTwoBatches) {
    Build();
    engine::GameObject& drawObject = world.CreateObject("Draw");
    auto& blocks = drawObject.AddComponent<engine::InstancedRenderer>();
    auto& shadows = drawObject.AddComponent<engine::InstancedRenderer>();
    auto& drawer = drawObject.AddComponent<FoamFieldDrawer>();
    drawer.foamController = &grid;
    drawer.foamDestroyer = &destroyer;
    drawer.blocks = &blocks;
    drawer.shadows = &shadows;
    // A single step both spawns the field and fills the two batches.
    Steps(1);
    EXPECT_EQ(blocks.matrices().size(), 49u);
    EXPECT_TRUE(shadows.matrices().empty());

    grid.GetBlock(3, 3)->Kill();
    Steps(1);
    EXPECT_EQ(blocks.matrices().size(), 49u) << "the killed block is drawn while it shrinks";
    // The three neighbours that got a shadow when the middle block was killed.
    EXPECT_EQ(shadows.matrices().size(), 3u);
    Steps(30);
    EXPECT_EQ(blocks.matrices().size(), 48u);
    // Taken once the shrinking is over; while a block shrinks, its matrix changes and the batch
    // has to be filled again.
    const std::uint64_t revision = blocks.revision();
    Steps(5);
    EXPECT_EQ(blocks.revision(), revision) << "a still field is not rebuilt every frame";
}

} // namespace
