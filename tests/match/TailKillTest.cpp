// A head that swims into another unit's tail dies, whatever the powers: the toy registry's sweep
// reports it and the registry resolves it in the same physics tick.
#include "MatchFixture.h"

#include "engine/scene/ObjectTemplate.h"
#include "game/units/DMToy.h"
#include "game/units/MovableUnitPath.h"
#include "game/units/SnakeHead.h"
#include "game/units/ToysController.h"

#include <gtest/gtest.h>

namespace matchtest {
namespace {

class TailKill : public ::testing::Test {
protected:
    ToysController toys;
    Pool pool;
    engine::ObjectTemplate toyTemplate{"Toy", [this](engine::GameObject& root) {
                                           auto& toy = root.AddComponent<DMToy>();
                                           toy.toysController = &toys;
                                           toy.dmController = &pool.assets.dmController;
                                       }};

    TailKill() {
        toys.dmController = &pool.assets.dmController;
        toys.OnAwake();
    }

    Unit PlaceWithTail(const std::string& name, glm::vec3 position, float yaw, bool bot) {
        Unit u;
        {
            engine::World::BuildScope scope(pool.world);
            engine::GameObject& root = pool.world.CreateObject(name);
            root.transform().SetPositionAndRotation(position, Yaw(yaw));
            u = BuildUnit(root, pool.assets, bot, nullptr);
            auto& path = root.AddComponent<MovableUnitPath>();
            path.targetTransform = &root.transform();
            auto& head = root.AddComponent<SnakeHead>();
            head.unitPath = &path;
            u.agent->snakeHead = &head;
            u.agent->toysController = &toys;
        }
        u.agent->OnStart();
        pool.placed.push_back(u);
        return u;
    }

    std::vector<engine::GameObject*> GiveTail(Unit& u, const std::vector<glm::vec3>& points) {
        std::vector<engine::GameObject*> out;
        for (const glm::vec3& p : points) {
            engine::GameObject& toy = toyTemplate.Instantiate(pool.world, p);
            toys.InsertToy(u.agent->GetAgentId(), toy.transform());
            toy.GetComponent<DMToy>()->OnStartInsert(*u.object);
            u.agent->snakeHead->InsertTail(toy.transform(), p);
            out.push_back(&toy);
        }
        return out;
    }

    // What the match controller does every physics tick.
    void Tick() {
        pool.Ticks(1);
        toys.CheckCollisions();
        pool.assets.dmController.UpdateCollisions();
    }
};

TEST_F(TailKill, AStrongHeadDiesOnAWeakTailAndItsOwnTailFallsFree) {
    Unit player = PlaceWithTail("player", {0, 0, 0}, 0, false);
    Unit bot = PlaceWithTail("bot", {-3, 0, 4}, 270, true);
    pool.assets.dmController.OnAllAgentsCreated();
    pool.Ticks(1); // paths and tails start
    player.agent->ChangePower(19); // 20 against the bot's 2
    bot.agent->ChangePower(1);
    // Farthest first: each toy goes in at the front of the tail.
    auto playerTail = GiveTail(player, {{0, 0, -1.5f}, {0, 0, -0.75f}});
    // The bot rests off to the side, its tail stretched across the player's way.
    GiveTail(bot, {{0.75f, 0, 4}, {0, 0, 4}, {-0.75f, 0, 4}, {-1.5f, 0, 4}, {-2.25f, 0, 4}});
    player.mover->SetAlwaysMove(true);

    for (int i = 0; i < 200 && !player.agent->IsDead(); ++i) Tick();

    ASSERT_TRUE(player.agent->IsDead());
    EXPECT_FALSE(bot.agent->IsDead());
    const auto& record = pool.assets.stats.GetBattleStats().at(0);
    EXPECT_TRUE(record.killedByTail);
    EXPECT_EQ(record.place, 2);
    EXPECT_EQ(pool.assets.stats.GetBattleStats().at(1).kills, 1);
    for (engine::GameObject* toy : playerTail) EXPECT_TRUE(toy->GetComponent<DMToy>()->IsFree());
    EXPECT_EQ(toys.GetTailToys(0), nullptr);
    EXPECT_EQ(player.agent->snakeHead->GetTailCount(), 0u);
    EXPECT_FALSE(toys.IsRegistered(*player.agent));
}

} // namespace
} // namespace matchtest
