/*
 * Checks that a world builds a service the first time Get asks for its type, keeps that instance
 * apart from another world's, and calls AfterFrame on a WorldSystem service when the world is
 * stepped.
 */
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

struct Counter {
    int value = 0;
};

// Only its world makes one, so nothing can stand beside the world's own physics unnoticed.
static_assert(!std::is_constructible_v<engine::PhysicsWorld, engine::World&>);
static_assert(!std::is_default_constructible_v<engine::World::Passkey>);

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

    // Get hands its own world to the constructor. The reference is held across both steps, so the
    // instance must not move.
    Ticked& t = a.Get<Ticked>();
    EXPECT_EQ(t.world, &a);
    a.Step(0.016f);
    a.Step(0.016f);
    EXPECT_EQ(t.frames, 2);
    EXPECT_EQ(b.Find<Ticked>(), nullptr);
}

} // namespace
