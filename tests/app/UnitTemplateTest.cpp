// The game's templates as built from content: what a unit's parts and a level's scenery do together.
#include "app/GameAssets.h"
#include "app/MatchFxBuilder.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/core/ScriptableEvent.h"
#include "game/look/FoamBlock.h"
#include "game/look/UnitBodyMotion.h"
#include "game/match/DeathMatchAgent.h"
#include "game/match/DeathMatchAgentAnimator.h"
#include "game/match/DeathMatchAgentPower.h"
#include "game/match/UnitDeathEffect.h"
#include "game/pickups/UnitMagnetController.h"
#include "game/ui/DeathMatchFan.h"

#include <gtest/gtest.h>

#include <cmath>

namespace PR = Talvik::PondRush;

namespace {

// Builds units and levels from the real content in an otherwise empty world, so the tests see the
// parts wired as the game wires them. Each test gets fresh assets and a fresh world.
class UnitTemplate : public ::testing::Test {
protected:
    // Declared before assets, so that whatever is logged while they are built is captured as well.
    engine::LogCapture quiet;
    engine::MemoryStore store;
    pond::GameAssets assets{store};
    engine::World world{7};
    engine::PhysicsWorld physics{world};

    // The controllers are members of the assets, and the test wakes them by hand here, before
    // anything is instantiated in the world.
    void SetUp() override {
        assets.dmController.OnAwake();
        assets.toys.OnAwake();
        assets.coins.OnAwake();
        assets.statistics.OnAwake();
    }

    // Sixty frames make one second of game time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
    }

    // The id must exist among the unit templates, as the pointer is used unchecked. One frame
    // passes before the agent is handed out, and the unit belongs to the world.
    PR::DeathMatchAgent& Spawn(int templateId) {
        const engine::ObjectTemplate* t = assets.units.GetTemplateWithId(templateId);
        engine::GameObject& unit = t->Instantiate(world);
        Frames(1);
        return *unit.GetComponent<PR::DeathMatchAgent>();
    }

    engine::GameObject& Level(int poolId) {
        engine::GameObject& level = assets.pools.GetTemplateWithId(poolId)->Instantiate(world);
        Frames(2);
        return level;
    }
};

TEST_F(UnitTemplate, MagnetRadiusGrowsWithTheUnit) {
    PR::DeathMatchAgent& agent = Spawn(2);
    PR::UnitMagnetController& magnet = *agent.magnetController;
    // Already above the base of 2 one frame after the spawn, before any power has been gained.
    EXPECT_GT(magnet.magnetRadius, 2.0f);
    // Goes straight to the greatest power, where the expected radius is 2 * 2.6 = 5.2. The frames
    // that follow give the magnet time to take it over.
    agent.power->ChangePower(assets.powerData.maxPower);
    Frames(3);
    // The base radius is 2 and the model grows to 2.6 times its size at full power.
    EXPECT_NEAR(magnet.magnetRadius, 2.0f * 2.6f, 1e-3f);
}

TEST_F(UnitTemplate, AKilledUnitShowsItsDeathAndItsBodyGoesDown) {
    PR::DeathMatchAgent& agent = Spawn(2);
    ASSERT_NE(agent.deathEffect, nullptr);
    ASSERT_NE(agent.animator, nullptr);
    // The agent holds its animator through a more general type. The cast gives null if the
    // template was built with another kind, and the assertion below stops the test before it is
    // used.
    auto* motion = dynamic_cast<Talvik::Animations::UnitBodyMotion*>(agent.animator->animator);
    ASSERT_NE(motion, nullptr);
    PR::UnitDeathEffect& effect = *agent.deathEffect;

    // The win comes first and is left to run out, so the losing motion below starts from rest and
    // not from the middle of a hop.
    agent.OnWin();
    EXPECT_EQ(motion->motion(), Talvik::Animations::UnitBodyMotion::Motion::Win);
    Frames(60);
    EXPECT_EQ(motion->motion(), Talvik::Animations::UnitBodyMotion::Motion::None) << "the hop ends at rest";

    // No frame is stepped before the next four checks: particles, popped ring, losing motion and
    // the disabled scaler must all be in place when OnLose returns.
    agent.OnLose(true);
    EXPECT_TRUE(effect.particles->activeSelf());
    EXPECT_LT(effect.scaleObject->localScale().x, 0.01f) << "the swim ring pops";
    EXPECT_EQ(motion->motion(), Talvik::Animations::UnitBodyMotion::Motion::Lose);
    EXPECT_FALSE(effect.scaleByPower->enabled());
    // About 1.2 seconds, after which the slower parts, the foam ring and the sinking body, are
    // looked at.
    Frames(70);
    EXPECT_LT(effect.waterEffect->localScale().x, 0.05f) << "the foam ring has shrunk away";
    EXPECT_LT(motion->transform().localPosition().y, 0.0f) << "the body has sunk";
}

TEST_F(UnitTemplate, ThePlayersKillsShakeTheCamera) {
    // Counts how often the shake event is raised, whatever it carries.
    struct Count final : Talvik::ScriptableEvent::IListener {
        int calls = 0;
        void OnEvent(Talvik::ScriptableEvent&) override { ++calls; }
    } shakes;
    engine::Camera& camera = world.CreateObject("Camera").AddComponent<engine::Camera>();
    pond::AddMatchFx(world, assets, camera);
    assets.cameraShakeEvent.Subscribe(&shakes);
    Frames(1);
    // The parameter is part of the event object, so it has to be set before Invoke for the
    // listeners to read the right value.
    assets.unitKillEvent.Parameter = true;
    assets.unitKillEvent.Invoke();
    assets.unitKillEvent.Parameter = false;
    assets.unitKillEvent.Invoke();
    // Both kills count, the one raised with true and the one raised with false.
    EXPECT_EQ(shakes.calls, 2);
    // The event was given the address of a local object and lives longer than this test body, so
    // the listener is taken out before it goes.
    assets.cameraShakeEvent.Unsubscribe(&shakes);
}

TEST_F(UnitTemplate, SpectatorsStandRoundEveryPoolFacingTheWater) {
    for (const pond::LevelData& level : assets.levels) {
        SCOPED_TRACE("level " + std::to_string(level.id));
        engine::GameObject& root = Level(level.id);
        const auto fans = root.GetComponentsInChildren<PR::DeathMatchFan>();
        EXPECT_EQ(static_cast<int>(fans.size()), assets.matchFx.spectatorCount);
        const glm::vec2 half = level.HalfExtents();
        for (const PR::DeathMatchFan* fan : fans) {
            const glm::vec3 p = fan->transform().position();
            // A spot is in the water when it is inside the box widened by the wall and, for a
            // round pool, also inside the widened circle. With a radius of 5 and a wall of 0.5,
            // the spot (4.5, 4.5) is inside the box but 6.36 from the centre, so it is allowed.
            EXPECT_FALSE(std::abs(p.x) < half.x + level.wallThickness && std::abs(p.z) < half.y + level.wallThickness &&
                         (!level.circle || std::hypot(p.x, p.z) < level.radius + level.wallThickness))
                << "a spectator stands in the water";
            const glm::vec3 forward = fan->transform().rotation() * glm::vec3(0, 0, 1);
            // Both directions are flattened to the ground and given length one, so the dot product
            // is the cosine of the angle between them. Over 0.99 means within about 8 degrees of
            // the pool's centre at the origin.
            EXPECT_GT(glm::dot(glm::normalize(glm::vec2(forward.x, forward.z)), glm::normalize(-glm::vec2(p.x, p.z))), 0.99f);
            EXPECT_NE(fan->unitAnimator, nullptr);
        }
        // Each level is removed, and a frame stepped, before the next is built, so the pools do
        // not stand on top of each other.
        world.Destroy(root);
        Frames(1);
    }
}

TEST_F(UnitTemplate, TheFoamLevelLaysItsFieldOutAndOpensItAtEveryUnitZone) {
    const pond::LevelData* foamLevel = nullptr;
    // If several levels had a foam field, the last one would be used.
    for (const pond::LevelData& level : assets.levels)
        if (level.foamField) foamLevel = &level;
    ASSERT_NE(foamLevel, nullptr) << "one authored level has a foam field";
    Level(foamLevel->id);
    int blocks = 0;
    int open = 0;
    assets.foam.ForEachBlock([&](const PR::FoamBlock& b) {
        ++blocks;
        open += b.colliderActive() ? 1 : 0;
    });
    // More than half of the grid must be filled, not all of it: for 5 by 5 cells the bound is 12,
    // so 13 blocks are enough.
    EXPECT_GT(blocks, foamLevel->foamField->gridSize.x * foamLevel->foamField->gridSize.y / 2);
    // Each zone opens its cell and the eight around it.
    EXPECT_GE(open, static_cast<int>(foamLevel->units.spawnZones.size()) * 8);
    // With four zones, for example, the count has to lie between 32 and 36.
    EXPECT_LE(open, static_cast<int>(foamLevel->units.spawnZones.size()) * 9);
}

} // namespace
