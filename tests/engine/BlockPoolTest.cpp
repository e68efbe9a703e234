// The block pool that holds scene objects, components and their lists: blocks come back to their own
// size class, reserved blocks are handed out before the heap is asked again, and a world warmed for
// spawns makes and destroys as many objects again without refilling any class.
#include "engine/core/BlockPool.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Payload : engine::Component {
    std::vector<int, engine::PoolAllocator<int>> values;
};

} // namespace

TEST(BlockPool, FreedBlocksServeTheirOwnSizeClassAgain) {
    struct Case {
        std::size_t first;
        std::size_t second;
        bool sameBlock;
    };
    // 16-byte classes: 40 and 48 share one, 40 and 80 do not.
    for (const Case& c : {Case{40, 48, true}, Case{40, 80, false}, Case{1, 16, true}}) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        void* a = engine::BlockPool::Allocate(c.first);
        engine::BlockPool::Free(a, c.first);
        void* b = engine::BlockPool::Allocate(c.second);
        EXPECT_EQ(a == b, c.sameBlock);
        engine::BlockPool::Free(b, c.second);
    }
}

TEST(BlockPool, ReservedBlocksAreSpareUntilHandedOutAndLargeSizesBypassThePool) {
    const std::size_t size = 3000;
    engine::BlockPool::Reserve(size, 8);
    const engine::BlockPool::Stats before = engine::BlockPool::stats();
    EXPECT_GE(before.spare, 8u);
    std::vector<void*> blocks;
    for (int i = 0; i < 8; ++i) blocks.push_back(engine::BlockPool::Allocate(size));
    const engine::BlockPool::Stats during = engine::BlockPool::stats();
    EXPECT_EQ(during.inUse, before.inUse + 8);
    EXPECT_EQ(during.refills, before.refills) << "the reserve covered all eight";
    for (void* b : blocks) engine::BlockPool::Free(b, size);
    EXPECT_EQ(engine::BlockPool::stats().inUse, before.inUse);

    void* big = engine::BlockPool::Allocate(engine::BlockPool::kMaxBlock + 1);
    EXPECT_EQ(engine::BlockPool::stats().inUse, before.inUse) << "beyond the largest class: the heap";
    engine::BlockPool::Free(big, engine::BlockPool::kMaxBlock + 1);
}

TEST(BlockPool, LifeTokensFromThePoolStillTellWhenTheirOwnerIsGone) {
    engine::World world;
    engine::GameObject& object = world.CreateObject("Owner");
    Payload& payload = object.AddComponent<Payload>();
    const engine::WeakRef<engine::GameObject> toObject(&object);
    const engine::WeakRef<Payload> toPayload(&payload);
    world.DestroyImmediate(object);
    EXPECT_FALSE(toObject);
    EXPECT_FALSE(toPayload);
    // The storage went back to the pool and serves the next object, which the old references
    // must not mistake for their target.
    engine::GameObject& next = world.CreateObject("Next");
    next.AddComponent<Payload>();
    EXPECT_FALSE(toObject);
    EXPECT_FALSE(toPayload);
}

TEST(BlockPool, AWarmedWorldSpawnsAndDestroysAsManyAgainWithoutRefilling) {
    engine::World world;
    engine::GameObject& container = world.CreateObject("Container");
    const engine::ObjectTemplate item("Item", [](engine::GameObject& root) {
        root.AddComponent<Payload>().values.assign(5, 1);
        engine::GameObject& child = root.world().CreateObject("Part", &root.transform());
        child.AddComponent<Payload>();
    });
    constexpr int kLevel = 40;
    for (int i = 0; i < kLevel; ++i) item.Instantiate(world, &container.transform());
    world.Step(1.0f / 60.0f);

    world.WarmForSpawns(1.0);
    const std::uint64_t refills = engine::BlockPool::stats().refills;
    std::vector<engine::GameObject*> spawned;
    for (int i = 0; i < kLevel; ++i) spawned.push_back(&item.Instantiate(world, &container.transform()));
    world.Step(1.0f / 60.0f);
    for (engine::GameObject* o : spawned) world.Destroy(*o);
    world.Step(1.0f / 60.0f);
    for (int i = 0; i < kLevel; ++i) item.Instantiate(world, &container.transform());
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(engine::BlockPool::stats().refills, refills);
    EXPECT_EQ(container.transform().childCount(), static_cast<std::size_t>(2 * kLevel));
}
