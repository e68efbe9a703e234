// Trails and particles: what they record over time, and that effects never touch the game's generator.
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Unseen.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {

// The seed matters: the test of the random sequence builds a second world with the same 7 and
// expects equal draws.
class EffectsFixture : public ::testing::Test {
protected:
    engine::World world{7, std::make_shared<engine::ManualClock>()};
    // At the default step, 40 frames are 0.8 s, which is longer than the lifetimes the tests wait
    // out.
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
};

TEST_F(EffectsFixture, TrailRecordsMovementAndForgetsOldPoints) {
    auto& o = world.CreateObject("Duck");
    auto& trail = o.AddComponent<engine::TrailRenderer>();
    // The ten moves take 0.2 s, well within this half second, and each is longer than the minimum
    // distance, so none of the points may be missing yet.
    trail.time = 0.5f;
    trail.minVertexDistance = 0.1f;
    for (int i = 0; i < 10; ++i) {
        o.transform().SetPosition({0, 0, static_cast<float>(i)});
        Frames(1);
    }
    EXPECT_GE(trail.points().size(), 10u);
    EXPECT_EQ(trail.points().back().position, glm::vec3(0, 0, 9));
    // Standing still: points age out, the head stays.
    Frames(40);
    EXPECT_LE(trail.points().size(), 1u);
}

TEST_F(EffectsFixture, SlowMovementStillLaysDownPoints) {
    auto& o = world.CreateObject("Duck");
    auto& trail = o.AddComponent<engine::TrailRenderer>();
    // Each step of 0.03 is shorter than this distance, so the trail has to measure from the last
    // point it laid down and not from the previous frame.
    trail.minVertexDistance = 0.1f;
    trail.time = 10.0f;
    for (int i = 0; i <= 20; ++i) {
        o.transform().SetPosition({0, 0, 0.03f * static_cast<float>(i)});
        Frames(1);
    }
    // 0.6 units at 0.03 per frame: a point every 0.1 or so, not one point sliding along.
    EXPECT_GE(trail.points().size(), 5u);
    // The recorded points may stop short of the object by less than the minimum distance; the
    // snapshot is what gets drawn, so it has to close that gap.
    const auto drawn = trail.Snapshot();
    EXPECT_NEAR(drawn.back().position.z, 0.6f, 1e-5f) << "the ribbon reaches the object";
}

TEST_F(EffectsFixture, TrailSwitchedOffDoesNotBridgeAJump) {
    auto& o = world.CreateObject("Toy");
    auto& trail = o.AddComponent<engine::TrailRenderer>();
    for (int i = 0; i < 5; ++i) {
        o.transform().SetPosition({static_cast<float>(i), 0, 0});
        Frames(1);
    }
    o.SetActive(false);
    // The move has to happen while the object is off. If the points up to x = 4 outlived the
    // switch, the ribbon would stretch from there to 100.
    o.transform().SetPosition({100, 0, 0});
    o.SetActive(true);
    Frames(1);
    ASSERT_FALSE(trail.points().empty());
    EXPECT_EQ(trail.points().front().position, glm::vec3(100, 0, 0));
}

TEST_F(EffectsFixture, BurstEmitsOnPlayExpiresAndClears) {
    auto& o = world.CreateObject("Fx");
    auto& ps = o.AddComponent<engine::ParticleSystem>();
    EXPECT_EQ(ps.particles().size(), static_cast<std::size_t>(ps.burstCount)) << "plays on enable";
    Frames(40); // past the 0.6 s lifetime
    EXPECT_TRUE(ps.particles().empty());
    EXPECT_FALSE(ps.isAlive());
    ps.Play();
    EXPECT_FALSE(ps.particles().empty());
    // Clear also ends playback, besides removing the particles that Play has just made.
    ps.Clear();
    EXPECT_TRUE(ps.particles().empty());
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(EffectsFixture, UnseenWorldMakesNoParticlesWhileADrawnOneDoes) {
    engine::World unseen{7, std::make_shared<engine::ManualClock>()};
    // Marked before any component is added, since a particle system plays as soon as it is
    // enabled.
    engine::MarkUnseen(unseen);
    for (engine::World* w : {&world, &unseen}) {
        auto& ps = w->CreateObject("Wake").AddComponent<engine::ParticleSystem>();
        ps.loop = true;
        ps.emissionRate = 50.0f;
        for (int i = 0; i < 10; ++i) w->Step(0.02f);
        // Asked for once more by hand, so that an explicit Play is covered as well as the start on
        // enable.
        ps.Play();
        const bool drawn = w == &world;
        EXPECT_EQ(ps.particles().empty(), !drawn);
        EXPECT_EQ(ps.isPlaying(), drawn);
        // A vector that was filled and cleared keeps its memory, so a capacity of 0 proves more
        // than being empty.
        EXPECT_EQ(ps.particles().capacity() == 0, !drawn) << "no room taken for particles never made";
    }
}

TEST_F(EffectsFixture, UnseenWorldRecordsNoTrailWhileADrawnOneDoes) {
    engine::World unseen{7, std::make_shared<engine::ManualClock>()};
    engine::MarkUnseen(unseen);
    for (engine::World* w : {&world, &unseen}) {
        auto& o = w->CreateObject("Duck");
        auto& trail = o.AddComponent<engine::TrailRenderer>();
        for (int i = 0; i < 10; ++i) {
            o.transform().SetPosition({0, 0, static_cast<float>(i)});
            w->Step(0.02f);
        }
        const bool drawn = w == &world;
        EXPECT_EQ(trail.points().empty(), !drawn);
        // The snapshot adds the object's current position for drawn trails, so it needs its own
        // check that it stays empty here.
        EXPECT_EQ(trail.Snapshot().empty(), !drawn);
    }
}

TEST_F(EffectsFixture, BurstRespectsTheParticleCap) {
    auto& o = world.CreateObject("Fx");
    auto& ps = o.AddComponent<engine::ParticleSystem>();
    // Set after the burst on enable, so the cap has to count particles already alive along with
    // those of the two new bursts.
    ps.maxParticles = 20;
    ps.Play();
    ps.Play();
    EXPECT_EQ(ps.particles().size(), 20u);
}

TEST_F(EffectsFixture, EffectsLeaveTheGameRandomSequenceAlone) {
    engine::World reference{7, std::make_shared<engine::ManualClock>()};
    // The first number a world with seed 7 draws. If particles drew from the world's generator,
    // ten frames of emission would have moved it on and the last check would differ.
    const auto expected = reference.random().NextU32();
    auto& ps = world.CreateObject("Fx").AddComponent<engine::ParticleSystem>();
    ps.emissionRate = 100.0f;
    ps.loop = true;
    Frames(10);
    EXPECT_EQ(world.random().NextU32(), expected);
}

} // namespace
