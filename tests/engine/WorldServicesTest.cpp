#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {

struct Counter {
    int value = 0;
};

struct Ticked : engine::WorldSystem {
    explicit Ticked(engine::World& w) : world(&w) {}
    void AfterFrame() override { ++frames; }
    engine::World* world;
    int frames = 0;
};

TEST(WorldServices, OneInstancePerWorldMadeOnFirstUseAndRunAsSystem) {
    engine::World a;
    engine::World b;
    EXPECT_EQ(a.Find<Counter>(), nullptr);
    a.Get<Counter>().value = 3;
    EXPECT_EQ(&a.Get<Counter>(), a.Find<Counter>());
    EXPECT_EQ(a.Get<Counter>().value, 3);
    EXPECT_EQ(b.Get<Counter>().value, 0);

    Ticked& t = a.Get<Ticked>();
    EXPECT_EQ(t.world, &a);
    a.Step(0.016f);
    a.Step(0.016f);
    EXPECT_EQ(t.frames, 2);
    EXPECT_EQ(b.Find<Ticked>(), nullptr);
}

} // namespace
