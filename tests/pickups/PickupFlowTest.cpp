// Pick-ups working with the toy registry and the agents around them.
#include "PickupsFixture.h"

#include "game/pickups/FxManager.h"
#include "game/pickups/PickableItem.h"
#include "game/units/DMToy.h"

#include <gtest/gtest.h>

using namespace PickupsTest;

namespace {

// Adds an effect manager to the stage so that one toy pickup can be followed through registry,
// agent, magnet and effect pool.
class PickupFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        fxSettings.effects = {{FxType::DuckyTake, engine::ObjectTemplate{"Burst", [](engine::GameObject&) {}}, 1, 1.0f, false}};
        // Delays the manager's creation hooks until its settings are assigned.
        engine::World::BuildScope scope(stage.world);
        fx = &stage.world.CreateObject("Fx").AddComponent<FxManager>();
        fx->settings = &fxSettings;
    }

    // Nothing registers the toy by hand here; the DMToy component receives the registry instead.
    // The scope keeps its hooks from running before both references are set.
    engine::Transform& Toy(const glm::vec3& position) {
        engine::World::BuildScope scope(stage.world);
        engine::GameObject& toy = stage.world.CreateObject("Toy");
        toy.transform().SetPosition(position);
        toy.AddComponent<PickableItem>();
        auto& dmToy = toy.AddComponent<DMToy>();
        dmToy.toysController = &stage.toys;
        dmToy.fxManager = fx;
        return toy.transform();
    }

    // Declared before the stage so that it is destroyed after the world whose manager points to
    // it.
    FxManagerSettings fxSettings;
    Stage stage;
    FxManager* fx = nullptr;
};

TEST_F(PickupFlowTest, PlayerToyPickupPlaysTheBurstFromThePoolAndABotsDoesNot) {
    Unit player = stage.MakeUnit("Player", glm::vec3(0.0f));
    Unit bot = stage.MakeUnit("Bot", glm::vec3(50.0f, 0.0f, 0.0f));
    stage.Frames(1);
    // The first unit made gets id 0, which marks the player, so the order of the two MakeUnit
    // calls matters.
    ASSERT_EQ(player.agent->GetAgentId(), 0);
    Toy(glm::vec3(50.5f, 0.0f, 0.0f));
    Toy(glm::vec3(0.5f, 0.0f, 0.0f));
    stage.Frames(1);
    stage.toys.CheckCollisions();
    EXPECT_EQ(player.agent->GetPower(), 2);
    EXPECT_EQ(bot.agent->GetPower(), 2);
    // Both units gained one power, but only one burst is running. A second one would also have
    // grown the pool of 1 to 2.
    EXPECT_EQ(fx->ActiveCount(), 1u);
    EXPECT_EQ(fx->PoolSize(FxType::DuckyTake), 1u);
}

TEST_F(PickupFlowTest, ToyCollectedByAnotherUnitIsReleasedFromTheMagnetThatPulledIt) {
    Unit puller = stage.MakeUnit("Puller", glm::vec3(0.0f), [](Unit& u) { u.magnetController->magnetRadius = 5.0f; });
    Unit taker = stage.MakeUnit("Taker", glm::vec3(3.0f, 0.0f, 0.0f));
    stage.Frames(1);
    puller.magnetController->Enable();
    // The toy is 3.4 from the puller, inside its radius of 5, but only 0.4 from the taker. One
    // unit therefore pulls it while the other collects it.
    engine::Transform& toy = Toy(glm::vec3(3.4f, 0.0f, 0.0f));
    stage.Frames(1);
    ASSERT_EQ(toy.gameObject().GetComponent<PickableItem>()->GetOwner(), &puller.root->transform());

    stage.toys.CheckCollisions();
    EXPECT_EQ(taker.agent->GetPower(), 2);
    // Collection has to clear both the mark on the toy and the entry in the puller's list;
    // otherwise the magnet would go on dragging a toy that now belongs to the taker.
    EXPECT_EQ(toy.gameObject().GetComponent<PickableItem>()->GetOwner(), nullptr);
    EXPECT_TRUE(puller.magnet->GetTargets().empty()) << "the tail toy must not be pulled any more";
}

} // namespace
