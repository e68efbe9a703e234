/*
 * Checks that the units spawner makes one unit per zone, the player first and bots after, and that
 * they register with the match controller in that order. The templates give each unit an agent
 * tied to the fixture's controller; tests call Spawn or step the world, then compare the created
 * objects with the agent list. Ids follow the order of registration, so the player must come first
 * to get id 0.
 */
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"
#include "game/match/DeathMatchAgent.h"
#include "game/match/DeathMatchAgentPower.h"
#include "game/match/DeathMatchController.h"
#include "game/pickups/DeathMatchUnitsSpawner.h"
#include "game/pickups/TemplatesList.h"

#include <gtest/gtest.h>

namespace {

using namespace Talvik::PondRush;

class UnitsSpawnerTest : public ::testing::Test {
protected:
    // Declared before the world and so destroyed after it, because the agents in the world point
    // here.
    DeathMatchController dm;
    TemplatesList units;
    engine::World world{5};
    engine::GameObject* root = nullptr;
    DeathMatchUnitsSpawner* spawner = nullptr;

    engine::ObjectTemplate Unit(const char* name) {
        // Runs for each unit created, and links power and controller before the agent needs them
        // to register.
        return engine::ObjectTemplate(name, [this](engine::GameObject& object) {
            auto& power = object.AddComponent<DeathMatchAgentPower>();
            auto& agent = object.AddComponent<DeathMatchAgent>();
            agent.power = &power;
            agent.deathMatchController = &dm;
        });
    }

    void SetUp() override {
        units.templates.push_back({1, Unit("Player")});
        units.templates.push_back({2, Unit("Bot")});
        root = &world.CreateObject("Level");
        // A root away from the origin shows whether zone positions are taken relative to it.
        root->transform().SetPosition(glm::vec3(10.0f, 1.0f, 20.0f));
        engine::World::BuildScope scope(world);
        spawner = &world.CreateObject("UnitsSpawner").AddComponent<DeathMatchUnitsSpawner>();
        spawner->objectsRoot = &root->transform();
        spawner->unitsTemplates = &units;
        spawner->spawnOnStart = false;
        for (float x : {0.0f, 5.0f, -5.0f, 8.0f})
            spawner->settings.spawnZones.push_back(SpawnZone{glm::vec3(x, 3.0f, x * 2.0f), 4.0f});
    }
};

TEST_F(UnitsSpawnerTest, OneUnitPerZonePlayerFirstTurnedRoundAndRegisteredInZoneOrder) {
    // The argument does not set the number of units: passing 1 still fills all four zones.
    const auto created = spawner->Spawn(1);

    ASSERT_EQ(created.size(), 4u);
    EXPECT_EQ(root->transform().childCount(), 4u);
    ASSERT_EQ(dm.GetAgents().size(), 4u);
    for (std::size_t i = 0; i < created.size(); ++i) {
        SCOPED_TRACE(i);
        engine::GameObject& unit = *created[i];
        EXPECT_EQ(unit.name(), i == 0 ? "Player" : "Bot");
        EXPECT_EQ(unit.GetComponent<DeathMatchAgent>()->GetAgentId(), static_cast<int>(i));
        const SpawnZone& zone = spawner->settings.spawnZones[i];
        // The zone's height and radius are not used.
        const glm::vec3 expected = glm::vec3(10.0f, 1.0f, 20.0f) + glm::vec3(zone.position.x, 0.0f, zone.position.z);
        EXPECT_NEAR(glm::distance(unit.transform().position(), expected), 0.0f, 1e-5f);
        const glm::vec3 forward = unit.transform().forward();
        EXPECT_NEAR(forward.x, 0.0f, 1e-5f);
        // Forward is -z, a half turn from the default direction.
        EXPECT_NEAR(forward.z, -1.0f, 1e-5f);
        EXPECT_EQ(unit.transform().parent(), &root->transform());
    }
    // The engine's own first tick does not register them again.
    world.Step(0.02f);
    EXPECT_EQ(dm.GetAgents().size(), 4u);
    EXPECT_EQ(spawner->GetObjectsCount(), 1);
}

TEST_F(UnitsSpawnerTest, SpawnsOnItsFirstTickWhenAsked) {
    // The world has not been stepped yet, so the flag is still in time for the spawner's first
    // tick.
    spawner->spawnOnStart = true;
    world.Step(0.02f);
    EXPECT_EQ(dm.GetAgents().size(), 4u);
}

TEST_F(UnitsSpawnerTest, MissingTemplatesAreLoggedAndNeverGiveABotThePlayersId) {
    {
        engine::LogCapture log;
        spawner->playerTemplateId = 9;
        // Without a player template nothing is made at all; otherwise the first bot would register
        // first and take id 0.
        EXPECT_TRUE(spawner->Spawn(0).empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DeathMatchUnitsSpawner: no unit template with id 9"));
        EXPECT_TRUE(dm.GetAgents().empty());
    }
    {
        engine::LogCapture log;
        spawner->playerTemplateId = 1;
        spawner->botTemplateId = 8;
        const auto created = spawner->Spawn(0);
        // A missing bot template costs the bots alone; the player is still created and keeps id 0.
        ASSERT_EQ(created.size(), 1u);
        EXPECT_EQ(created[0]->GetComponent<DeathMatchAgent>()->GetAgentId(), 0);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DeathMatchUnitsSpawner: no unit template with id 8"));
    }
}

} // namespace
