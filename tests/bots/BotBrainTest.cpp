/*
 * Puts a bot with its real finders, registries and timer into a small world and checks what it
 * chases, when it lets go and how it steers. Toys and coins reach the finders through their
 * registries, while the wander point depends on a water plane in the physics world. Think decides
 * on the spot; steering, arrival and the stuck check happen as the world steps, so those tests
 * call Step after Think. The last two tests need no brain: one probes the toy finder's radii, the
 * other the difficulty rows.
 */
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/scene/World.h"
#include "game/bots/ActionDMFindCoin.h"
#include "game/bots/ActionDMFindEnemy.h"
#include "game/bots/ActionDMFindToy.h"
#include "game/bots/ActionDMWander.h"
#include "game/bots/BotsDifficulty.h"
#include "game/bots/DMBotBrain.h"
#include "game/core/TimerBehaviour.h"
#include "game/pickups/CoinsController.h"
#include "game/units/ToysController.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Talvik::PondRush;

namespace {

// One bot at the origin with all its finders, a toy registry, a coin registry and (optionally) water.
class BotFixture : public ::testing::Test {
protected:
    engine::World world{7};
    // Fetched from the world and not made here, so this reference must stay below the world it
    // comes from.
    engine::PhysicsWorld& physics = world.Get<engine::PhysicsWorld>();
    ToysController toys;
    CoinsController coins;
    // Set in SetUp and owned by the world; the fixture only keeps the addresses for the tests to
    // read.
    engine::GameObject* bot = nullptr;
    DMBotBrain* brain = nullptr;
    ActionDMFindToy* findToy = nullptr;
    ActionDMFindCoin* findCoin = nullptr;
    ActionDMWander* wander = nullptr;
    Talvik::TimerBehaviour* timer = nullptr;

    void SetUp() override {
        toys.OnAwake();
        coins.OnAwake();
        // The scope lasts until SetUp returns, so the finders, the registries and the timer are
        // all connected before it closes.
        engine::World::BuildScope scope(world);
        bot = &world.CreateObject("Bot");
        findToy = &bot->AddComponent<ActionDMFindToy>();
        findToy->toysController = &toys;
        findCoin = &bot->AddComponent<ActionDMFindCoin>();
        findCoin->coinsController = &coins;
        wander = &bot->AddComponent<ActionDMWander>();
        wander->physics = &physics;
        timer = &bot->AddComponent<Talvik::TimerBehaviour>();
        brain = &bot->AddComponent<DMBotBrain>();
        brain->findToy = findToy;
        brain->findCoin = findCoin;
        brain->wander = wander;
        brain->thinkTimer = timer;
    }

    // Needed by each test in which the bot may wander: without a water plane the wander point
    // stays at the bot itself.
    void AddWater(float size = 200.0f) {
        engine::GameObject& water = world.CreateObject("Water");
        water.SetLayer(engine::Layers::kWater);
        water.AddComponent<engine::PlaneCollider>(glm::vec2(size, size));
    }

    // The position is set before the toy is registered. The returned transform is what the brain
    // holds as its target, so tests can compare addresses.
    engine::Transform& Toy(glm::vec3 at) {
        engine::GameObject& t = world.CreateObject("Toy");
        t.transform().SetPosition(at);
        toys.RegisterToy(t.transform());
        return t.transform();
    }

    engine::Transform& Coin(glm::vec3 at) {
        engine::GameObject& c = world.CreateObject("Coin");
        c.transform().SetPosition(at);
        coins.RegisterCoin(&c.transform());
        return c.transform();
    }
};

} // namespace

TEST_F(BotFixture, PrefersTheNearestToyOverACloserPickup) {
    AddWater();
    Toy({4, 0, 0});
    engine::Transform& nearToy = Toy({0, 0, 4});
    (void)nearToy;
    engine::Transform& far = Toy({5, 0, 0});
    (void)far;
    // At 1 unit the coin is nearer than any of the toys, which lie at 4, 4 and 5, and a toy is
    // still expected to be chased.
    Coin({1, 0, 0});
    // Equal distance toys: the earlier one in the list wins.
    brain->Think();
    EXPECT_EQ(brain->brainState(), BranState::ChaseToy);
    EXPECT_EQ(brain->currentTarget()->position(), glm::vec3(4, 0, 0));
}

TEST_F(BotFixture, FallsBackToPickupThenToWandering) {
    AddWater();
    Toy({1.5f, 0, 0}); // inside the minimum radius: ignored
    engine::Transform& coin = Coin({3, 0, 0});
    brain->Think();
    EXPECT_EQ(brain->brainState(), BranState::ChaseCoin);
    EXPECT_EQ(brain->currentTarget(), &coin);

    // The pick-up is taken by someone else: the bot drops it and decides at once.
    coins.CollectCoin(&coin, nullptr);
    // The coin has to leave the registry first. The brain decides again inside this call and could
    // otherwise find the same coin.
    brain->CheckCollectableTarget(coin);
    EXPECT_EQ(brain->brainState(), BranState::Wander);
    ASSERT_NE(brain->currentTarget(), nullptr);
    // The bot stands at the origin, so the length of the target's position is its distance from
    // the bot.
    float d = glm::length(brain->currentTarget()->position());
    EXPECT_GE(d, wander->minRadius - 1e-4f);
    EXPECT_LE(d, wander->maxRadius + 1e-4f);
}

TEST_F(BotFixture, CollectionOfAnotherItemKeepsTheTarget) {
    AddWater();
    engine::Transform& toy = Toy({4, 0, 0});
    engine::Transform& other = Toy({0, 0, 6});
    brain->Think();
    // The toy passed in is not the one being chased (that one is at 4, this one at 6), so the call
    // must not lead to a new decision.
    brain->CheckCollectableTarget(other);
    EXPECT_EQ(brain->currentTarget(), &toy);
}

TEST_F(BotFixture, StupidBotOnlyWanders) {
    AddWater();
    // A toy at 3 units, which the bot would chase if it were not in its stupid phase.
    Toy({3, 0, 0});
    brain->SetStupidTime(1.0f);
    brain->Think();
    EXPECT_TRUE(brain->isStupid());
    EXPECT_EQ(brain->brainState(), BranState::Wander);

    // Zero or less changes nothing; the phase ends after its time in frame ticks.
    brain->SetStupidTime(0.0f);
    EXPECT_FLOAT_EQ(brain->stupidTime(), 1.0f);
    // Sixty steps of 0.02 are 1.2 seconds, enough to run past the 1.0 set above.
    for (int i = 0; i < 60; ++i) world.Step(0.02f);
    EXPECT_FALSE(brain->isStupid());
}

TEST_F(BotFixture, WanderWithoutWaterStaysAtTheBot) {
    bot->transform().SetPosition({2, 0, 3});
    engine::Transform* target = wander->FindTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->position(), glm::vec3(2, 0, 3));
    // The wander point is an object of its own, named after the bot, and not the bot's transform,
    // although here both stand at the same place.
    EXPECT_EQ(target->gameObject().name(), "Bot_wander");
}

TEST_F(BotFixture, StuckNearTheTargetReDecides) {
    AddWater();
    // At 2.5 units the toy is far enough to be picked and already within the 3 units where
    // progress is watched.
    engine::Transform& toy = Toy({2.5f, 0, 0});
    brain->Think();
    ASSERT_EQ(brain->currentTarget(), &toy);
    // The first frame inside 3 units records the distance and the think timer runs down.
    world.Step(0.02f);
    EXPECT_LT(timer->currentTime(), brain->thinkPeriod);
    // No progress by the next frame: a re-decision restarts the think timer.
    bot->transform().SetPosition({0.0f, 0, 0.05f});
    world.Step(0.02f);
    // The timer can show its full period again only if it was restarted during this step.
    EXPECT_FLOAT_EQ(timer->currentTime(), brain->thinkPeriod);
}

TEST_F(BotFixture, ArrivalReDecidesAndSteersTowardTheTarget) {
    AddWater();
    engine::Transform& toy = Toy({0, 0, 8});
    brain->Think();
    world.Step(0.02f); // the frame tick sets the wanted direction
    world.Step(0.02f); // the next physics tick turns toward it
    EXPECT_NEAR(brain->targetInput().z, 1.0f, 1e-5f);
    // The smoothed input turns toward the wanted direction by a fraction per physics tick.
    EXPECT_GT(brain->currentInput().z, 0.0f);
    EXPECT_LT(brain->currentInput().z, 1.0f);
    // The controls have two axes, and the world's z goes out as inputY.
    EXPECT_FLOAT_EQ(brain->inputControls().inputY, brain->currentInput().z);

    bot->transform().SetPosition({0, 0, 7.7f}); // 0.09 squared units away: arrived
    // The new toy is made at the origin, 7.7 units from the bot, so it can be picked. The old one,
    // now 0.3 away, is inside the finder's minimum radius and drops out.
    toys.RegisterToy(world.CreateObject("Next").transform());
    world.Step(0.02f);
    EXPECT_NE(brain->currentTarget(), &toy);
}

TEST_F(BotFixture, StopClearsEverything) {
    AddWater();
    Toy({0, 0, 5});
    brain->Think();
    // One step after the decision there is a target and a wanted direction, so Stop has something
    // to clear.
    world.Step(0.02f);
    brain->Stop();
    EXPECT_FALSE(brain->enabled());
    EXPECT_EQ(brain->brainState(), BranState::None);
    EXPECT_EQ(brain->currentTarget(), nullptr);
    EXPECT_EQ(brain->inputControls().inputX, 0.0f);
    EXPECT_EQ(brain->inputControls().inputY, 0.0f);
}

TEST_F(BotFixture, ThinkTimerKeepsFiringWhileTheBrainIsDisabled) {
    AddWater();
    brain->Think();
    // This does not halt the decisions, for the timer is a separate component and still calls the
    // brain. Code that wants a quiet bot cannot rely on disabling the brain alone.
    brain->SetEnabled(false);
    // Added after the only direct call to Think, so a decision made by the timer is the one way it
    // can become the target.
    engine::Transform& toy = Toy({0, 0, 5});
    for (int i = 0; i < 30; ++i) world.Step(0.02f); // > thinkPeriod
    EXPECT_EQ(brain->currentTarget(), &toy);
}

TEST(BotFinders, ToyRadiusBounds) {
    struct Case {
        float distance;
        float minRadius;
        float view;
        bool found;
    };
    const Case cases[] = {
        {1.5f, 2.0f, 10.0f, false}, // inside the minimum radius
        {2.0f, 2.0f, 10.0f, true},  // exactly the minimum radius counts
        {10.0f, 2.0f, 10.0f, false}, // the view bound is strict
        {12.0f, 2.0f, 14.0f, true}, // after the view radius grew
    };
    for (const Case& c : cases) {
        // A new world and registry for each case, so exactly one toy is there to be found.
        engine::World world;
        ToysController toys;
        ActionDMFindToy* made = nullptr;
        {
            engine::World::BuildScope scope(world);
            made = &world.CreateObject("Bot").AddComponent<ActionDMFindToy>();
            made->toysController = &toys;
            made->minRadius = c.minRadius;
            made->SetRadius(c.view);
        }
        ActionDMFindToy& finder = *made;
        engine::GameObject& toy = world.CreateObject("Toy");
        toy.transform().SetPosition({c.distance, 0, 0});
        toys.RegisterToy(toy.transform());
        // The accepted distances include the lower bound and exclude the upper one: with radii 2
        // and 10 a toy at 2.0 is found, and one at 10.0 is not.
        EXPECT_EQ(finder.FindTarget() != nullptr, c.found) << "distance " << c.distance;
    }
}

TEST(BotsDifficultyRows, ClampedByWins) {
    struct Case {
        int index;
        int length;
        int expected;
    };
    // An index past the end gives the last row and a negative one the first: with three rows 50
    // becomes 2 and -1 becomes 0. Players with more wins than there are rows stay on the last.
    const Case cases[] = {{0, 3, 0}, {2, 3, 2}, {3, 3, 2}, {50, 3, 2}, {-1, 3, 0}};
    for (const Case& c : cases) EXPECT_EQ(BotsDifficulty::GetClampedIndex(c.index, c.length), c.expected);

    BotsDifficulty difficulty; // no profile: a new player's row
    // The tables may differ in length, since each is read with its own clamped index. Without a
    // profile the first row counts, giving 3.0, 5.0 and false.
    difficulty.botsActivationTimeByPlayerWins = {3.0f, 2.0f};
    difficulty.botsStupidTimeByPlayerWins = {5.0f};
    difficulty.botsUseBoostersOnStart = {false, true};
    EXPECT_FLOAT_EQ(difficulty.GetBotsActivationTime(), 3.0f);
    EXPECT_FLOAT_EQ(difficulty.GetBotsStupidTime(), 5.0f);
    EXPECT_FALSE(difficulty.GetUseBotsBoostersOnStart());
}
