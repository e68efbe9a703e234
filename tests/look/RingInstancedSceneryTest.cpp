// Instanced scenery grids: positions centred on the spawner, batches of at most a thousand items, one
// instanced renderer per batch, and the same layout for the same seed.
#include "CaseNames.h"
#include "engine/render/InstancedRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/look/InstancedMaterialSpawner.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Talvik::PondRush;
using Spawner = InstancedMaterialSpawner;

// The material is declared before the world, so it is destroyed after it; the spawner keeps only a
// raw pointer to it.
struct Scenery {
    engine::Material material{"weed", engine::ShaderKind::Lit};
    engine::World world;
    Spawner* spawner = nullptr;

    // The spawner's fields are filled in after AddComponent and before the one Step, because that
    // step is when the grid gets built. Tests can therefore read batches as soon as the
    // constructor returns. The seed goes to the world, not to the spawner.
    Scenery(glm::vec2 grid, float block, glm::vec3 at = glm::vec3(0.0f), std::uint64_t seed = 8) : world(seed) {
        engine::GameObject& object = world.CreateObject("Scenery");
        object.transform().SetPosition(at);
        spawner = &object.AddComponent<Spawner>();
        spawner->gridSize = grid;
        spawner->blockSize = block;
        spawner->objMesh = engine::Meshes::Box(glm::vec3(0.2f));
        spawner->objMaterial = &material;
        world.Step(0.02f);
    }

    // Counts dataList, the source items, rather than the matrices made from them. A spawner
    // without batches gives an empty list, which is what the grids with a zero or negative side
    // expect.
    std::vector<std::size_t> BatchSizes() const {
        std::vector<std::size_t> sizes;
        for (const auto& b : spawner->batches) sizes.push_back(b.dataList.size());
        return sizes;
    }
};

// The expected batch sizes stand in build order; an empty list means no batch at all, not one
// empty batch.
struct GridCase {
    glm::vec2 grid;
    std::vector<std::size_t> batches;
};
inline std::string CaseName(const GridCase& c) { return "grid_" + testnames::Number(c.grid.x) + "x" + testnames::Number(c.grid.y); }

class SceneryBatches : public ::testing::TestWithParam<GridCase> {};

// The item count is the product of both sides: 50 by 50 is 2500, so two full batches and a rest of
// 500. A grid of 10 by 100 fills one batch exactly and must not open an empty second one.
TEST_P(SceneryBatches, ItemsGoIntoBatchesOfAtMostAThousandEachDrawnByOneRenderer) {
    const GridCase c = GetParam();
    Scenery s(c.grid, 1.0f);
    EXPECT_EQ(s.BatchSizes(), c.batches);
    // Fatal on a mismatch, because the loop below indexes the renderers with the batch index.
    ASSERT_EQ(s.spawner->renderers().size(), c.batches.size());
    for (std::size_t i = 0; i < c.batches.size(); ++i) {
        const auto& batch = s.spawner->batches[i];
        ASSERT_EQ(batch.matrices.size(), batch.dataList.size());
        // Batch i and renderer i belong together, so the order of the two lists matters as well as
        // their length.
        const engine::InstancedRenderer& r = *s.spawner->renderers()[i];
        EXPECT_EQ(r.matrices().size(), c.batches[i]);
        EXPECT_EQ(r.mesh, s.spawner->objMesh);
        EXPECT_EQ(r.material, &s.material);
        EXPECT_TRUE(r.drawable());
    }
}

INSTANTIATE_TEST_SUITE_P(Grids, SceneryBatches,
                         ::testing::Values(GridCase{{50, 50}, {1000, 1000, 500}}, GridCase{{10, 100}, {1000}},
                                           GridCase{{7, 3}, {21}}, GridCase{{0, 10}, {}}, GridCase{{10, 0}, {}},
                                           GridCase{{10, -2}, {}}), testnames::ByName());

TEST(InstancedScenery, GridIsCentredOnTheSpawnerRowByRow) {
    Scenery s({4, 2}, 1.5f, {10.0f, 0.0f, 20.0f});
    const auto& items = s.spawner->batches.at(0).dataList;
    ASSERT_EQ(items.size(), 8u);
    // Row 0 first, columns along x; the grid starts half its size before the centre.
    EXPECT_EQ(items[0].pos, glm::vec3(10.0f - 3.0f, 0.0f, 20.0f - 1.5f));
    EXPECT_EQ(items[1].pos, glm::vec3(10.0f - 1.5f, 0.0f, 20.0f - 1.5f));
    EXPECT_EQ(items[4].pos, glm::vec3(10.0f - 3.0f, 0.0f, 20.0f));
    EXPECT_EQ(items[7].pos, glm::vec3(10.0f + 1.5f, 0.0f, 20.0f));
    for (const auto& item : items) {
        EXPECT_EQ(item.scale, glm::vec3(2.0f));
        const glm::vec3 e = engine::Transform::ToEuler(item.rot);
        // Euler angles may come back in the range 0 to 360, so a pitch of 350 is read as -10
        // before the limits are checked.
        const float pitch = e.x > 180.0f ? e.x - 360.0f : e.x;
        EXPECT_GE(pitch, -30.0f - 1e-3f);
        EXPECT_LT(pitch, 30.0f);
    }
}

TEST(InstancedScenery, MatrixPlacesScalesAndTurnsTheItem) {
    Spawner::ObjData d;
    d.pos = {1.0f, 2.0f, 3.0f};
    d.scale = glm::vec3(2.0f);
    d.rot = engine::Transform::FromEuler({0.0f, 90.0f, 0.0f});
    // With w = 1 the translation applies too: (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0,
    // 0) and moved to (3, 2, 3).
    const glm::vec3 p = glm::vec3(d.matrix() * glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    // Yaw 90 turns +z onto +x; the scale doubles the offset.
    EXPECT_NEAR(p.x, 3.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    EXPECT_NEAR(p.z, 3.0f, 1e-5f);

    Spawner::Batch batch;
    batch.AddNewData(d);
    // A default item has to give the identity matrix, so its scale starts at one and not at zero.
    batch.AddNewData(Spawner::ObjData{});
    batch.UpdateMatrices();
    ASSERT_EQ(batch.matrices.size(), 2u);
    EXPECT_EQ(batch.matrices[0], d.matrix());
    EXPECT_EQ(batch.matrices[1], glm::mat4(1.0f));
}

// Both sceneries use the default seed, and their matrices are compared exactly. The second step on
// the first one must leave 36 items and one renderer; building again would add to either count.
TEST(InstancedScenery, SameSeedSameLayoutAndBatchesAreBuiltOnce) {
    Scenery a({6, 6}, 1.0f), b({6, 6}, 1.0f);
    ASSERT_EQ(a.spawner->batches.size(), 1u);
    EXPECT_EQ(a.spawner->batches[0].matrices, b.spawner->batches[0].matrices);
    a.world.Step(0.02f);
    EXPECT_EQ(a.BatchSizes(), std::vector<std::size_t>{36});
    EXPECT_EQ(a.spawner->renderers().size(), 1u);
}

} // namespace
