// The enemy finder over real agents, and a real bot brain re-planning when any unit's power changes.
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/bots/ActionDMFindCoin.h"
#include "game/bots/ActionDMFindEnemy.h"
#include "game/bots/ActionDMFindToy.h"
#include "game/bots/ActionDMWander.h"
#include "game/bots/DMBotBrain.h"
#include "game/core/TimerBehaviour.h"
#include "game/match/DeathMatchAgent.h"
#include "game/match/DeathMatchAgentPower.h"
#include "game/match/DeathMatchAgentPowerData.h"
#include "game/match/DeathMatchController.h"
#include "game/units/ToysController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Talvik::PondRush;

namespace {

// Agents registered in creation order (ids 0, 1, ...) at given places and powers.
class AgentsStage : public ::testing::Test {
protected:
    // The world's components hold raw pointers to the controller, the toys and the power data.
    // Members are destroyed in reverse order, so declaring these three before the world keeps them
    // alive until its objects are gone.
    DeathMatchController controller;
    ToysController toys;
    DeathMatchAgentPowerData powerData;
    engine::World world{3};
    engine::PhysicsWorld& physics = world.Get<engine::PhysicsWorld>();

    // Neither object was added to the world through AddComponent, so the fixture runs their
    // OnAwake by hand before any unit or toy registers.
    void SetUp() override {
        controller.OnAwake();
        toys.OnAwake();
    }

    // Builds a unit and returns it ready to use. The power argument is the wanted total, not a
    // change: ChangePower gets power - 1 on top of the 1 a unit is taken to start with, so 10
    // becomes ChangePower(9) and 1 becomes ChangePower(0).
    DeathMatchAgent& Agent(const glm::vec3& at, int power, bool withBrain = false) {
        DeathMatchAgent* agent = nullptr;
        {
            // The scope holds back the components' awake and enable hooks until it closes, so all
            // the pointers below are wired before any hook can read them. OnStart comes after the
            // closing brace for the same reason.
            engine::World::BuildScope scope(world);
            engine::GameObject& o = world.CreateObject("unit" + std::to_string(controller.GetAgents().size()));
            o.transform().SetPosition(at);
            agent = &o.AddComponent<DeathMatchAgent>();
            agent->power = &o.AddComponent<DeathMatchAgentPower>();
            agent->power->powerData = &powerData;
            agent->deathMatchController = &controller;
            if (withBrain) {
                auto& findToy = o.AddComponent<ActionDMFindToy>();
                findToy.toysController = &toys;
                auto& wander = o.AddComponent<ActionDMWander>();
                wander.physics = &physics;
                auto& brain = o.AddComponent<DMBotBrain>();
                brain.findToy = &findToy;
                brain.wander = &wander;
                brain.thinkTimer = &o.AddComponent<Talvik::TimerBehaviour>();
                agent->brain = &brain;
            }
        }
        agent->OnStart();
        agent->ChangePower(power - 1);
        return *agent;
    }

    // Toys are registered by hand with the fixture's own controller; creating the object alone
    // would not make it known to the bots.
    engine::Transform& Toy(const glm::vec3& at) {
        engine::GameObject& t = world.CreateObject("toy");
        t.transform().SetPosition(at);
        toys.RegisterToy(t.transform());
        return t.transform();
    }

    // Adds the finder to a unit that is already live, hence a scope of its own: controller and
    // radius are set before its hooks run.
    ActionDMFindEnemy& Finder(DeathMatchAgent& owner, float radius) {
        engine::World::BuildScope scope(world);
        auto& finder = owner.gameObject().AddComponent<ActionDMFindEnemy>();
        finder.deathMatchController = &controller;
        finder.SetRadius(radius);
        return finder;
    }
};

TEST_F(AgentsStage, TheEnemyFinderTakesTheNearestWeakerUnitInView) {
    struct Other {
        glm::vec3 at;
        int power;
    };
    struct Case {
        const char* what;
        std::vector<Other> others;
        int expected; // index into others, -1 for none
    };
    // The finder's unit stands at the origin with power 10 and a view radius of 5.
    const Case cases[] = {
        {"a weaker unit in view", {{{3, 0, 0}, 4}}, 0},
        {"equal power is no prey", {{{3, 0, 0}, 10}}, -1},
        {"a stronger unit is no prey", {{{3, 0, 0}, 20}}, -1},
        {"beyond the view", {{{5.5f, 0, 0}, 2}}, -1},
        {"exactly at the view radius", {{{0, 0, 5}, 2}}, 0},
        {"the nearer of two weaker ones", {{{4, 0, 0}, 2}, {{0, 0, 2}, 3}}, 1},
        {"a stronger one nearer is passed over", {{{1, 0, 0}, 30}, {{0, 0, -4}, 9}}, 1},
        {"on equal distances the later unit", {{{3, 0, 0}, 2}, {{-3, 0, 0}, 2}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        controller.OnAwake();
        DeathMatchAgent& me = Agent({0, 0, 0}, 10);
        std::vector<DeathMatchAgent*> others;
        // The units come from the world and are held by address, so the vector may grow without
        // disturbing them.
        for (const Other& o : c.others) others.push_back(&Agent(o.at, o.power));
        ActionDMFindEnemy& finder = Finder(me, 5.0f);
        engine::Transform* found = finder.FindTarget(me.GetAgentId(), me.GetPower());
        // A null expectation stands for "nothing found", so one pointer comparison covers both the
        // hits and the misses.
        engine::Transform* expected = c.expected >= 0 ? &others[static_cast<std::size_t>(c.expected)]->transform() : nullptr;
        EXPECT_EQ(found, expected);
        // Destroy only marks the objects. The step after it carries the destruction out, so the
        // units of one case are gone before the next case builds its own.
        world.Destroy(me.gameObject());
        for (DeathMatchAgent* o : others) world.Destroy(o->gameObject());
        world.Step(0.02f);
    }
}

TEST_F(AgentsStage, TheEnemyFinderNeverPicksItsOwnUnitAndSeesFurtherAsTheRadiusGrows) {
    DeathMatchAgent& me = Agent({0, 0, 0}, 10);
    DeathMatchAgent& far = Agent({8, 0, 0}, 1);
    ActionDMFindEnemy& finder = Finder(me, 5.0f);
    // With 100 as the power limit the finder's own unit, at power 10 and distance 0, would
    // qualify; only the id rules it out. The other unit is 8 away, beyond the radius of 5.
    EXPECT_EQ(finder.FindTarget(me.GetAgentId(), 100), nullptr);
    finder.SetRadius(9.0f);
    EXPECT_EQ(finder.FindTarget(me.GetAgentId(), me.GetPower()), &far.transform());
    // Another unit's id: the finder's own unit is then a candidate like any other.
    EXPECT_EQ(finder.FindTarget(far.GetAgentId(), 50), &me.transform());
}

TEST_F(AgentsStage, ABotReplansAtOnceWhenAnyUnitsPowerChanges) {
    DeathMatchAgent& bot = Agent({0, 0, 0}, 1, true);
    DeathMatchAgent& other = Agent({30, 0, 0}, 1);
    // The agent holds its brain through a more general pointer. The cast holds because this unit
    // was built with withBrain set, which attaches a DMBotBrain.
    auto* brain = static_cast<DMBotBrain*>(bot.brain);
    engine::Transform& far = Toy({6, 0, 0});
    brain->Think();
    ASSERT_EQ(brain->currentTarget(), &far);

    // A nearer toy appears: the bot sticks to its target until something makes it think again.
    engine::Transform& near = Toy({3, 0, 0});
    world.Step(0.02f);
    EXPECT_EQ(brain->currentTarget(), &far);

    // Another unit's power changes: every bot drops its target and decides again, now for the nearer toy.
    other.ChangePower(5);
    EXPECT_EQ(brain->currentTarget(), &near);

    // Its own power change does the same.
    engine::Transform& nearest = Toy({0, 0, 2.5f});
    // The new toy is 2.5 away against 3 for the current target. The check follows with no step in
    // between, so the new decision must be made inside ChangePower.
    bot.ChangePower(1);
    EXPECT_EQ(brain->currentTarget(), &nearest);
}

} // namespace
