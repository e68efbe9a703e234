// The unit templates as the game builds them from content: what a unit's parts do together.
#include "app/GameAssets.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/match/DeathMatchAgent.h"
#include "game/match/DeathMatchAgentPower.h"
#include "game/pickups/UnitMagnetController.h"

#include <gtest/gtest.h>

namespace PR = Talvik::PondRush;

namespace {

class UnitTemplate : public ::testing::Test {
protected:
    engine::LogCapture quiet;
    engine::MemoryStore store;
    pond::GameAssets assets{store};
    engine::World world{7};
    engine::PhysicsWorld physics{world};

    PR::DeathMatchAgent& Spawn(int templateId) {
        const engine::ObjectTemplate* t = assets.units.GetTemplateWithId(templateId);
        engine::GameObject& unit = t->Instantiate(world);
        world.Step(1.0f / 60.0f);
        return *unit.GetComponent<PR::DeathMatchAgent>();
    }
};

TEST_F(UnitTemplate, MagnetRadiusGrowsWithTheUnit) {
    PR::DeathMatchAgent& agent = Spawn(2);
    PR::UnitMagnetController& magnet = *agent.magnetController;
    EXPECT_GT(magnet.magnetRadius, 2.0f);
    agent.power->ChangePower(assets.powerData.maxPower);
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60.0f);
    // The base radius is 2 and the model grows to 2.6 times its size at full power.
    EXPECT_NEAR(magnet.magnetRadius, 2.0f * 2.6f, 1e-3f);
}

} // namespace
