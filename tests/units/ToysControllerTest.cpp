#include "ToysFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/services/SoundManager.h"
#include "game/skins/DeathMatchAgentMaterial.h"
#include "game/skins/UnitMaterialData.h"

#include <algorithm>
#include <limits>

namespace PondTest {
namespace {

using Collision = DeathMatchController::Collision;

bool Contains(const std::vector<engine::Transform*>& list, const engine::Transform& t) {
    return std::find(list.begin(), list.end(), &t) != list.end();
}

class ToysControllerTest : public ToysFixture {};

struct ReachCase {
    const char* name;
    float radius;
    float scaleX;
    glm::vec3 toy; // the head stands at the origin
    bool collected;
};

class ReachTest : public ToysFixture, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ReachTest, CollectsWithinHorizontalReach) {
    const ReachCase& c = GetParam();
    Unit u = MakeUnit(glm::vec3(0.0f), c.radius);
    u.transform().SetLocalScale(glm::vec3(c.scaleX, 1.0f, 1.0f));
    Register();
    FirstTick();
    engine::GameObject& toy = MakeToy(c.toy);

    toys.CheckCollisions();

    EXPECT_EQ(u.agent->GetPower(), c.collected ? 2 : 1);
    EXPECT_EQ(toy.GetComponent<DMToy>()->GetOwnerId(), c.collected ? u.id() : -1);
    EXPECT_EQ(Contains(toys.GetIdleToys(), toy.transform()), !c.collected);
    EXPECT_EQ(u.head->GetTailCount(), c.collected ? 1u : 0u);
}

// Reach = 0.5 + radius x local scale x: 1.5 for radius 1 at scale 1.
INSTANTIATE_TEST_SUITE_P(
    Boundary, ReachTest,
    ::testing::Values(ReachCase{"exactly_at_reach", 1.0f, 1.0f, {1.5f, 0.0f, 0.0f}, true},
                      ReachCase{"just_beyond", 1.0f, 1.0f, {1.5002f, 0.0f, 0.0f}, false},
                      ReachCase{"diagonal_at_reach", 1.0f, 1.0f, {0.9f, 0.0f, 1.2f}, true},
                      ReachCase{"height_ignored", 1.0f, 1.0f, {1.0f, 1.0f, 1.0f}, true},
                      ReachCase{"scale_widens_reach", 1.0f, 2.0f, {0.0f, 0.0f, 2.5f}, true},
                      ReachCase{"bigger_radius", 1.3f, 1.0f, {1.79f, 0.0f, 0.0f}, true},
                      ReachCase{"far_away", 1.0f, 1.0f, {0.0f, 0.0f, 3.0f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToysControllerTest, ToyReachedByTwoHeadsGoesToFirstCollectorAndKillsTheSecondInTheTailPass) {
    Unit first = MakeUnit(glm::vec3(-1.0f, 0.0f, 0.0f));
    Unit second = MakeUnit(glm::vec3(1.0f, 0.0f, 0.0f));
    Register();
    FirstTick();
    engine::GameObject& toy = MakeToy(glm::vec3(0.0f));

    toys.CheckCollisions();

    EXPECT_EQ(first.agent->GetPower(), 2);
    EXPECT_EQ(second.agent->GetPower(), 1);
    EXPECT_EQ(toy.GetComponent<DMToy>()->GetOwnerId(), first.id());
    ASSERT_NE(toys.GetTailToys(first.id()), nullptr);
    EXPECT_EQ(toys.GetTailToys(first.id())->size(), 1u);
    EXPECT_EQ(toys.GetTailToys(second.id()), nullptr);
    // The toy stayed where it lay, so the second head now touches the first unit's tail.
    EXPECT_EQ(Contacts(), (std::vector<Collision>{{first.id(), second.id(), 0}}));
}

TEST_F(ToysControllerTest, ToyCollectedBeforeTheUnitsFirstTickStaysInExactlyOneTail) {
    // The units spawner registers a unit at once; the match's sweep may run before the unit ticks.
    Unit u = MakeUnit(glm::vec3(0.0f));
    Register();
    engine::GameObject& toy = MakeToy(glm::vec3(0.5f, 0.0f, 0.0f));
    toys.CheckCollisions();
    world.Step(world.time().fixedDeltaTime);
    toys.CheckCollisions();

    EXPECT_EQ(u.agent->GetPower(), 2);
    EXPECT_EQ(toy.GetComponent<DMToy>()->GetOwnerId(), u.id());
    EXPECT_FALSE(Contains(toys.GetIdleToys(), toy.transform()));
    ASSERT_NE(toys.GetTailToys(u.id()), nullptr);
    EXPECT_EQ(toys.GetTailToys(u.id())->size(), 1u);
    EXPECT_EQ(u.head->GetTailCount(), 1u);
}

TEST_F(ToysControllerTest, EveryCollectorHearsOfEveryCollectedToyInOrder) {
    Unit a = MakeUnit(glm::vec3(0.0f));
    Unit b = MakeUnit(glm::vec3(20.0f, 0.0f, 0.0f));
    Register();
    FirstTick();
    MakeToy(glm::vec3(20.0f, 0.0f, 0.5f));
    MakeToy(glm::vec3(0.5f, 0.0f, 0.0f));

    toys.CheckCollisions();

    EXPECT_EQ(a.agent->GetPower(), 2);
    EXPECT_EQ(b.agent->GetPower(), 2);
    EXPECT_TRUE(toys.GetIdleToys().empty());
}

TEST_F(ToysControllerTest, OneContactPerForeignTailAndNoneWithOwnTail) {
    Unit owner1 = MakeUnit(glm::vec3(-30.0f, 0.0f, 0.0f));
    Unit owner2 = MakeUnit(glm::vec3(30.0f, 0.0f, 0.0f));
    Unit victim = MakeUnit(glm::vec3(0.0f));
    Register();
    FirstTick();
    // Three toys of owner1 and one of owner2 around the victim, plus the victim's own toys under it.
    GiveToys(owner1, {{0.5f, 0, 0}, {-0.5f, 0, 0}, {0, 0, 0.5f}});
    GiveToys(owner2, {{0, 0, -1.0f}});
    GiveToys(victim, {{0.2f, 0, 0.2f}, {0.0f, 0, 0.0f}});

    toys.CheckCollisions();

    EXPECT_EQ(Contacts(), (std::vector<Collision>{{owner1.id(), victim.id(), 0}, {owner2.id(), victim.id(), 0}}));
}

TEST_F(ToysControllerTest, TailContactCountsAtExactReachToo) {
    Unit owner = MakeUnit(glm::vec3(-30.0f, 0.0f, 0.0f));
    Unit atReach = MakeUnit(glm::vec3(1.5f, 0.0f, 5.0f));
    MakeUnit(glm::vec3(0.0f, 0.0f, -1.5002f)); // just beyond the second toy
    Register();
    FirstTick();
    GiveToys(owner, {{0, 0, 5.0f}, {0, 0, 0}});

    toys.CheckTails();

    EXPECT_EQ(Contacts(), (std::vector<Collision>{{owner.id(), atReach.id(), 0}}));
}

TEST_F(ToysControllerTest, InsertedToyJoinsTheTailWithoutPowerOrSound) {
    Talvik::SoundManager sound(&world);
    Talvik::SoundManager::SetInstance(&sound);
    Unit player = MakeUnit(glm::vec3(0.0f));
    Register();
    FirstTick();

    auto inserted = GiveToys(player, {{3.0f, 0, 0}});

    EXPECT_EQ(player.agent->GetPower(), 1);
    EXPECT_EQ(sound.playedCount(), 0u);
    EXPECT_EQ(inserted[0]->GetComponent<DMToy>()->GetOwnerId(), 0);
    EXPECT_FALSE(Contains(toys.GetIdleToys(), inserted[0]->transform()));
    ASSERT_NE(toys.GetTailToys(0), nullptr);
    EXPECT_TRUE(Contains(*toys.GetTailToys(0), inserted[0]->transform()));

    // Collecting from the water, by contrast, plays the player's pick-up sound.
    MakeToy(glm::vec3(0.5f, 0, 0));
    toys.CheckCollisions();
    EXPECT_EQ(player.agent->GetPower(), 2);
    EXPECT_EQ(sound.playedCount(), 1u);
    EXPECT_EQ(sound.lastPlayed(), Talvik::SoundEffectType::lost_toy_found);
    Talvik::SoundManager::SetInstance(nullptr);
}

TEST_F(ToysControllerTest, DeadUnitsToysLieFreeAtWaterLevelAndAreCollectableNextTick) {
    Unit dead = MakeUnit(glm::vec3(0.0f));
    Unit killer = MakeUnit(glm::vec3(-40.0f, 0.0f, 0.0f));
    Unit collector = MakeUnit(glm::vec3(40.0f, 0.0f, 0.0f));
    Register();
    FirstTick();
    auto tail = GiveToys(dead, {{39.0f, 0, 0.3f}, {40.5f, 0, -0.3f}});
    dead.head->OnScaleChange(1.5f);
    ASSERT_FLOAT_EQ(tail[0]->transform().localPosition().y, 0.05f);

    dm.OnTailCollision(killer.id(), dead.id(), 0);
    dm.UpdateCollisions();

    EXPECT_EQ(toys.GetTailToys(dead.id()), nullptr);
    EXPECT_FALSE(toys.IsRegistered(*dead.agent));
    EXPECT_EQ(dead.head->GetTailCount(), 0u);
    for (engine::GameObject* toy : tail) {
        EXPECT_TRUE(toy->GetComponent<DMToy>()->IsFree());
        EXPECT_EQ(toy->transform().localScale(), glm::vec3(1.0f));
        EXPECT_EQ(toy->transform().localPosition().y, 0.0f);
        EXPECT_TRUE(Contains(toys.GetIdleToys(), toy->transform()));
    }
    EXPECT_EQ(tail[0]->transform().localPosition().x, 39.0f);

    toys.CheckCollisions();

    EXPECT_EQ(collector.agent->GetPower(), 3);
    EXPECT_EQ(dead.agent->GetPower(), 1);
    for (engine::GameObject* toy : tail) EXPECT_EQ(toy->GetComponent<DMToy>()->GetOwnerId(), collector.id());
}

// Room taken mid-game keeps every list as it was, and a dead unit's tail entry, handed on to the next
// unit that collects, carries none of its old toys and answers to the new unit's id only.
TEST_F(ToysControllerTest, ReservedRoomAndHandedOnTailEntriesKeepTheLists) {
    Unit dead = MakeUnit(glm::vec3(0.0f));
    Unit killer = MakeUnit(glm::vec3(-40.0f, 0.0f, 0.0f));
    Unit collector = MakeUnit(glm::vec3(40.0f, 0.0f, 0.0f));
    Register();
    FirstTick();
    engine::GameObject& freeToy = MakeToy(glm::vec3(-40.5f, 0.0f, 0.0f));
    auto deadTail = GiveToys(dead, {{3.0f, 0, 0}, {4.0f, 0, 0}});
    toys.ReserveForMatch();
    ASSERT_EQ(toys.GetIdleToys().size(), 1u);
    ASSERT_EQ(toys.GetTailToys(dead.id())->size(), 2u);
    EXPECT_EQ(toys.GetTailToys(collector.id()), nullptr);

    dm.OnTailCollision(killer.id(), dead.id(), 0);
    dm.UpdateCollisions();
    EXPECT_EQ(toys.GetTailToys(dead.id()), nullptr);
    engine::GameObject& far = MakeToy(glm::vec3(40.5f, 0.0f, 0.0f));
    toys.CheckCollisions();

    EXPECT_EQ(freeToy.GetComponent<DMToy>()->GetOwnerId(), killer.id());
    ASSERT_NE(toys.GetTailToys(collector.id()), nullptr);
    EXPECT_EQ(*toys.GetTailToys(collector.id()), (std::vector<engine::Transform*>{&far.transform()}));
    EXPECT_EQ(*toys.GetTailToys(killer.id()), (std::vector<engine::Transform*>{&freeToy.transform()}));
    EXPECT_EQ(toys.GetTailToys(dead.id()), nullptr);
    for (engine::GameObject* toy : deadTail) EXPECT_TRUE(toys.IsIdle(toy->transform()));
}

TEST_F(ToysControllerTest, UnregisteringIsSafeAndRepeatable) {
    Unit a = MakeUnit(glm::vec3(0.0f));
    Register();
    FirstTick();
    GiveToys(a, {{5.0f, 0, 0}});
    toys.UnregisterCollector(*a.agent);
    toys.UnregisterCollector(*a.agent);
    EXPECT_EQ(toys.GetCollectorsCount(), 0u);
    EXPECT_EQ(toys.GetTailToys(a.id()), nullptr);

    // Without collectors the sweep finds nothing.
    MakeToy(glm::vec3(0.0f));
    toys.CheckCollisions();
    EXPECT_EQ(toys.GetIdleToys().size(), 1u);
}

TEST_F(ToysControllerTest, OnAwakeEmptiesTheRegistry) {
    Unit a = MakeUnit(glm::vec3(0.0f));
    Register();
    FirstTick();
    GiveToys(a, {{5.0f, 0, 0}});
    MakeToy(glm::vec3(9.0f, 0, 0));
    toys.OnAwake();
    EXPECT_TRUE(toys.GetIdleToys().empty());
    EXPECT_EQ(toys.GetCollectorsCount(), 0u);
    EXPECT_EQ(toys.GetTailToys(a.id()), nullptr);
}

TEST_F(ToysControllerTest, DestroyedToysDropOutOfTheSweep) {
    Unit a = MakeUnit(glm::vec3(0.0f));
    Unit b = MakeUnit(glm::vec3(10.0f, 0, 0));
    Register();
    FirstTick();
    engine::GameObject& freeToy = MakeToy(glm::vec3(0.3f, 0, 0));
    auto tail = GiveToys(b, {{0.0f, 0, 0.3f}});
    world.DestroyImmediate(freeToy);
    world.DestroyImmediate(*tail[0]);

    toys.CheckCollisions();

    EXPECT_EQ(a.agent->GetPower(), 1);
    EXPECT_TRUE(toys.GetIdleToys().empty());
    EXPECT_TRUE(toys.GetTailToys(b.id())->empty());
    EXPECT_TRUE(Contacts().empty());
}

class DMToyTest : public ToysFixture {
protected:
    engine::Material neutral{"neutral"};
    engine::Material neutralBeak{"neutral beak"};
    engine::Material normalBeak{"beak"};
    engine::Material red{"red"};
    UnitMaterialData redData{"red", glm::vec4(1, 0, 0, 1), &red};

    engine::ObjectTemplate LookTemplate() {
        return engine::ObjectTemplate("LookToy", [this](engine::GameObject& root) {
            auto& toy = root.AddComponent<DMToy>();
            toy.toysController = &toys;
            toy.dmController = &dm;
            toy.toyBody = &root.AddComponent<engine::MeshRenderer>();
            engine::GameObject& beak = world.CreateObject("Beak", &root.transform());
            toy.toyBeak = &beak.AddComponent<engine::MeshRenderer>();
            toy.neutralMaterial = &neutral;
            toy.neutralBeakMaterial = &neutralBeak;
            toy.normalBeakMaterial = &normalBeak;
            engine::GameObject& trail = world.CreateObject("Trail", &root.transform());
            toy.trailObject = &trail;
            auto& trigger = root.AddComponent<engine::CharacterMover>(0.2f);
            toy.trigger = &trigger;
        });
    }
    engine::ObjectTemplate lookTemplate = LookTemplate();
};

TEST_F(DMToyTest, SwitchesLookBetweenFreeAndOwned) {
    Unit u = MakeUnit(glm::vec3(0.0f));
    u.object->AddComponent<DeathMatchAgentMaterial>().SetMaterialData(&redData);
    Register();
    FirstTick();
    engine::GameObject& object = lookTemplate.Instantiate(world, glm::vec3(0.4f, 0, 0));
    auto* toy = object.GetComponent<DMToy>();
    EXPECT_FALSE(toy->trigger->enabled());
    EXPECT_EQ(toy->toyBody->sharedMaterial(), &neutral);
    EXPECT_EQ(toy->toyBeak->sharedMaterial(), &neutralBeak);

    toys.CheckCollisions();
    EXPECT_EQ(toy->toyBody->sharedMaterial(), &red);
    EXPECT_EQ(toy->toyBeak->sharedMaterial(), &normalBeak);

    toy->OnHeadIsDead();
    EXPECT_EQ(toy->toyBody->sharedMaterial(), &neutral);
    EXPECT_EQ(toy->toyBeak->sharedMaterial(), &neutralBeak);

    toy->EnableTrail(false);
    EXPECT_FALSE(toy->trailObject->activeSelf());
    toy->EnableTrail(true);
    EXPECT_TRUE(toy->trailObject->activeSelf());
}

TEST_F(DMToyTest, TriggerContactsCollectFreeToysReportForeignTailsAndLogOthers) {
    Unit a = MakeUnit(glm::vec3(50.0f, 0, 0));
    Unit b = MakeUnit(glm::vec3(-50.0f, 0, 0));
    Register();
    FirstTick();
    engine::GameObject& object = lookTemplate.Instantiate(world, glm::vec3(0.0f));
    auto* toy = object.GetComponent<DMToy>();

    toy->OnTrigger(*a.mover);
    EXPECT_EQ(toy->GetOwnerId(), a.id());
    EXPECT_EQ(a.agent->GetPower(), 2);

    toy->OnTrigger(*a.mover); // own tail: nothing
    EXPECT_TRUE(Contacts().empty());
    toy->OnTrigger(*b.mover);
    EXPECT_EQ(Contacts(), (std::vector<Collision>{{a.id(), b.id(), 0}}));

    engine::LogCapture log;
    engine::GameObject& rock = world.CreateObject("Rock");
    toy->OnTrigger(rock.AddComponent<engine::CharacterMover>());
    EXPECT_TRUE(log.Contains("Rock"));
    EXPECT_EQ(Contacts().size(), 1u);
}

} // namespace
} // namespace PondTest

namespace PondTest {
namespace {

// Every free toy within each head's reach by the plain pass over every (head, toy) pair, in the
// toys' registration order: what the sweep must find.
std::vector<std::vector<engine::Transform*>> PlainPass(const ToysController& toys, const std::vector<Unit>& units) {
    std::vector<engine::Transform*> ordered;
    toys.CopyIdleToysInOrder(ordered);
    std::vector<std::vector<engine::Transform*>> out;
    for (const Unit& u : units) {
        const glm::vec3 head = u.transform().position();
        const float reach = ToysController::Reach(*u.agent);
        auto& expected = out.emplace_back();
        for (engine::Transform* toy : ordered) {
            const glm::vec3 p = toy->position();
            const float dx = p.x - head.x, dz = p.z - head.z;
            if (dx * dx + dz * dz <= reach * reach) expected.push_back(toy);
        }
    }
    return out;
}

// The nearest free toy by a plain pass over the free list: the closest at least minSqr away and
// closer than maxSqr, ties going to the toy registered first.
engine::Transform* PlainNearest(const ToysController& toys, const glm::vec3& from, float minSqr, float maxSqr) {
    engine::Transform* best = nullptr;
    float bestSqr = maxSqr;
    std::uint64_t bestOrder = 0;
    const auto& list = toys.GetIdleToys();
    const auto& order = toys.GetIdleOrder();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const glm::vec3 d = list[i]->position() - from;
        const float s = glm::dot(d, d);
        if (s >= minSqr && (s < bestSqr || (s == bestSqr && best != nullptr && order[i] < bestOrder))) {
            bestSqr = s;
            bestOrder = order[i];
            best = list[i];
        }
    }
    return best;
}

// The free-toy sweep against the plain pass, on random worlds small enough for a quick scan and
// crowded enough that every head finds several toys: the same toys, in the same order.
TEST_F(ToysControllerTest, SweepFindsWhatThePlainPassFindsInTheSameOrder) {
    engine::Random random(41);
    const int unitCount = 24, freeToys = 400;
    for (int u = 0; u < unitCount; ++u)
        MakeUnit(glm::vec3(random.Range(-30.0f, 30.0f), 0.0f, random.Range(-30.0f, 30.0f)), random.Range(0.6f, 2.0f));
    Register();
    FirstTick();
    for (int i = 0; i < freeToys; ++i) MakeToy(glm::vec3(random.Range(-32.0f, 32.0f), 0.0f, random.Range(-32.0f, 32.0f)));

    toys.FindToysInReach();

    const auto expected = PlainPass(toys, units);
    ASSERT_EQ(toys.toysInReach().size(), static_cast<std::size_t>(unitCount));
    std::size_t pairs = 0;
    for (int u = 0; u < unitCount; ++u) {
        EXPECT_EQ(toys.toysInReach()[static_cast<std::size_t>(u)], expected[static_cast<std::size_t>(u)]) << "unit " << u;
        pairs += expected[static_cast<std::size_t>(u)].size();
    }
    EXPECT_GT(pairs, 10u) << "the world is crowded enough to find some";
}

// The registry keeps free toys' positions and its grid up to date through everything that happens to
// free toys in a match: collection (a gap filled from the back of the list), release by a unit's
// death, a magnet's pull, a spawner placing a toy after it registered, destruction, heads that move
// and grow. After every round the sweep agrees with the plain pass, and no kept position is stale.
TEST_F(ToysControllerTest, SweepAgreesWithThePlainPassThroughCollectionsReleasesMovesAndDestruction) {
    engine::Random random(8);
    const int unitCount = 10;
    for (int u = 0; u < unitCount; ++u)
        MakeUnit(glm::vec3(random.Range(-12.0f, 12.0f), 0.0f, random.Range(-12.0f, 12.0f)), random.Range(0.6f, 1.6f));
    Register();
    FirstTick();
    auto somewhere = [&] { return glm::vec3(random.Range(-14.0f, 14.0f), 0.0f, random.Range(-14.0f, 14.0f)); };
    for (int i = 0; i < 300; ++i) MakeToy(somewhere());
    std::vector<engine::Transform*> pulled;

    std::size_t pairs = 0, released = 0;
    for (int round = 0; round < 60; ++round) {
        std::vector<engine::Transform*> free;
        toys.CopyIdleToysInOrder(free);
        // Collected straight from the free list by a random unit (not only the last one: the gaps).
        for (int k = 0; k < 4 && !free.empty(); ++k) {
            const auto at = static_cast<std::size_t>(random.Range(0, static_cast<int>(free.size())));
            engine::Transform* toy = free[at];
            free.erase(free.begin() + static_cast<std::ptrdiff_t>(at));
            Unit& u = units[static_cast<std::size_t>(random.Range(0, unitCount))];
            if (u.agent->IsDead()) continue;
            toys.CollectToy(*toy, u.transform());
        }
        // A spawn: the toy registers where it is made and is placed a moment later.
        for (int k = 0; k < 3; ++k) MakeToy(glm::vec3(0.0f)).transform().SetLocalPosition(somewhere());
        // A magnet pulls a few toys a bit further every round; one more is put somewhere once.
        if (free.size() > 2) {
            engine::Transform* toy = free[static_cast<std::size_t>(random.Range(0, static_cast<int>(free.size())))];
            toys.WatchToy(*toy);
            pulled.push_back(toy);
            engine::Transform* moved = free[static_cast<std::size_t>(random.Range(0, static_cast<int>(free.size())))];
            moved->SetPosition(somewhere());
            toys.ToyMoved(*moved);
        }
        // A collected toy leaves every magnet.
        std::erase_if(pulled, [&](engine::Transform* toy) { return !toys.IsIdle(*toy); });
        for (engine::Transform* toy : pulled) toy->SetPosition(toy->position() * 0.9f);
        // Destroyed while free (the registry hears of it from the toy).
        if (round % 3 == 0 && !free.empty()) {
            engine::Transform* toy = free.back();
            std::erase(pulled, toy);
            world.DestroyImmediate(toy->gameObject());
        }
        // Now and then a unit dies and its tail lies free where it was.
        if (round % 12 == 11) {
            Unit& dead = units[static_cast<std::size_t>(round / 12)];
            Unit& killer = units[static_cast<std::size_t>(round / 12 + 1)];
            const auto* tail = toys.GetTailToys(dead.id());
            released += tail != nullptr ? tail->size() : 0;
            dm.OnTailCollision(killer.id(), dead.id(), 0);
            dm.UpdateCollisions();
        }
        // Heads swim and grow.
        for (Unit& u : units) {
            if (u.agent->IsDead()) continue;
            u.transform().SetPosition(u.transform().position() + glm::vec3(random.Range(-1.0f, 1.0f), 0.0f, random.Range(-1.0f, 1.0f)));
            if (round % 20 == 5) u.transform().SetLocalScale(u.transform().localScale() * 1.3f);
        }

        ASSERT_EQ(toys.CountStaleIdlePositions(), 0u) << "round " << round;
        toys.FindToysInReach();
        // The dead have left the collectors; the living keep their order.
        std::vector<Unit> living;
        for (const Unit& u : units)
            if (toys.IsRegistered(*u.agent)) living.push_back(u);
        ASSERT_EQ(toys.GetCollectorsCount(), living.size());
        const auto expected = PlainPass(toys, living);
        for (std::size_t c = 0; c < living.size(); ++c) {
            ASSERT_EQ(toys.toysInReach()[c], expected[c]) << "round " << round << " collector " << c;
            pairs += expected[c].size();
        }
    }
    EXPECT_GT(pairs, 100u);
    EXPECT_GT(released, 0u);
}

// Heads swimming a little each tick answer from the circle they last found free of toys until
// they leave it, a toy moves or is put into it, or they grow. Toys are pulled towards heads, spawned
// right beside them, collected and destroyed, heads turn back, jump, shrink and grow; a unit dies
// (the collectors behind it move up a slot). Every tick the sweep agrees with the plain pass.
TEST_F(ToysControllerTest, HeadsKeepingFreeCirclesFindWhatThePlainPassFinds) {
    engine::Random random(17);
    const int unitCount = 6;
    for (int u = 0; u < unitCount; ++u)
        MakeUnit(glm::vec3(random.Range(-10.0f, 10.0f), 0.0f, random.Range(-10.0f, 10.0f)), random.Range(0.3f, 1.0f));
    Register();
    FirstTick();
    auto somewhere = [&] { return glm::vec3(random.Range(-12.0f, 12.0f), 0.0f, random.Range(-12.0f, 12.0f)); };
    for (int i = 0; i < 120; ++i) MakeToy(somewhere());
    std::vector<glm::vec3> heading(units.size());
    for (glm::vec3& h : heading) h = glm::vec3(random.Range(-0.2f, 0.2f), 0.0f, random.Range(-0.2f, 0.2f));
    std::vector<engine::Transform*> pulled;
    std::size_t pairs = 0;
    for (int tick = 0; tick < 600; ++tick) {
        for (std::size_t u = 0; u < units.size(); ++u) {
            Unit& unit = units[u];
            if (unit.agent->IsDead()) continue;
            if (tick % 37 == 0) heading[u] = -heading[u];
            glm::vec3 step = heading[u];
            if (random.Range(0, 150) == 0) step = somewhere() - unit.transform().position(); // a jump
            unit.transform().SetPosition(unit.transform().position() + step);
            if (tick % 90 == 45) unit.transform().SetLocalScale(unit.transform().localScale() * (u % 2 == 0 ? 1.4f : 0.7f));
        }
        std::vector<engine::Transform*> free;
        toys.CopyIdleToysInOrder(free);
        // A toy spawned just outside some head's reach, or right on it.
        if (tick % 5 == 0) {
            const Unit& near = units[static_cast<std::size_t>(random.Range(0, unitCount))];
            const float reach = ToysController::Reach(*near.agent);
            const float at = reach * (random.Range(0, 3) == 0 ? 1.0f : random.Range(1.0f, 2.2f));
            MakeToy(glm::vec3(0.0f)).transform().SetLocalPosition(near.transform().position() + glm::vec3(at, 0.0f, 0.0f));
        }
        // Magnets pull toys towards a head; now and then one is put somewhere else.
        if (tick % 7 == 0 && !free.empty()) {
            engine::Transform* toy = free[static_cast<std::size_t>(random.Range(0, static_cast<int>(free.size())))];
            if (std::find(pulled.begin(), pulled.end(), toy) == pulled.end()) {
                toys.WatchToy(*toy);
                pulled.push_back(toy);
            }
        }
        std::erase_if(pulled, [&](engine::Transform* toy) { return !toys.IsIdle(*toy); });
        const glm::vec3 target = units.front().transform().position();
        for (engine::Transform* toy : pulled) toy->SetPosition(toy->position() + (target - toy->position()) * 0.05f);
        if (tick % 11 == 0 && !free.empty()) {
            engine::Transform* moved = free[static_cast<std::size_t>(random.Range(0, static_cast<int>(free.size())))];
            moved->SetPosition(somewhere());
            toys.ToyMoved(*moved);
        }
        if (tick % 13 == 0 && !free.empty() && std::find(pulled.begin(), pulled.end(), free.back()) == pulled.end())
            world.DestroyImmediate(free.back()->gameObject());
        if (tick == 300) {
            dm.OnTailCollision(units[3].id(), units[1].id(), 0);
            dm.UpdateCollisions();
        }

        toys.FindToysInReach();
        std::vector<Unit> living;
        for (const Unit& u : units)
            if (toys.IsRegistered(*u.agent)) living.push_back(u);
        const auto expected = PlainPass(toys, living);
        for (std::size_t c = 0; c < living.size(); ++c) {
            ASSERT_EQ(toys.toysInReach()[c], expected[c]) << "tick " << tick << " collector " << c;
            pairs += expected[c].size();
        }
        // Collect what was found now and then, as the match does every tick.
        if (tick % 3 == 0) toys.CheckToys();
    }
    EXPECT_GT(pairs, 50u) << "heads reach toys";
    EXPECT_GT(toys.CountClearCircleAnswers(), 500u) << "most ticks are answered from a free circle";
}

// A head reaching several toys takes them in the order they registered, though collections in
// between have moved toys around in the free list.
TEST_F(ToysControllerTest, ToysAreCollectedInRegistrationOrderWhateverTheirPlaceInTheList) {
    Unit far = MakeUnit(glm::vec3(50.0f, 0.0f, 0.0f));
    Unit near = MakeUnit(glm::vec3(0.0f));
    Register();
    FirstTick();
    std::vector<engine::GameObject*> made;
    for (int i = 0; i < 6; ++i) made.push_back(&MakeToy(glm::vec3(0.1f * static_cast<float>(i), 0.0f, 0.0f)));
    // Taking the first two fills their places from the back of the list.
    toys.CollectToy(made[0]->transform(), far.transform());
    toys.CollectToy(made[1]->transform(), far.transform());
    ASSERT_NE(toys.GetIdleToys().front(), &made[2]->transform());

    toys.CheckToys();

    const auto* tail = toys.GetTailToys(near.id());
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(*tail, (std::vector<engine::Transform*>{&made[2]->transform(), &made[3]->transform(),
                                                      &made[4]->transform(), &made[5]->transform()}));
}

// The queries made between sweeps (magnets, bots) against plain passes over the free list, on random
// worlds laid on a coarse lattice so that many toys lie at the same distance (some on the same spot,
// some still under the surface), while toys are pulled, collected, spawned and destroyed between the
// queries. A query must not change what the next sweep finds either.
TEST_F(ToysControllerTest, QueriesBetweenSweepsAgreeWithPlainPassesTiesIncluded) {
    engine::Random random(23);
    const int unitCount = 6;
    for (int u = 0; u < unitCount; ++u)
        MakeUnit(glm::vec3(random.Range(-8, 9), 0.0f, random.Range(-8, 9)), 1.0f);
    Register();
    FirstTick();
    auto lattice = [&] {
        const float depth = random.Range(0, 4) == 0 ? -0.5f : 0.0f;
        return glm::vec3(0.5f * static_cast<float>(random.Range(-20, 21)), depth, 0.5f * static_cast<float>(random.Range(-20, 21)));
    };
    for (int i = 0; i < 250; ++i) MakeToy(lattice());
    std::vector<engine::Transform*> pulled;

    // What a pass over the whole free list finds.
    auto plainWithin = [&](const glm::vec3& centre, float reach) {
        std::vector<engine::Transform*> out;
        for (engine::Transform* toy : toys.GetIdleToys()) {
            const glm::vec3 p = toy->position();
            const float dx = p.x - centre.x, dz = p.z - centre.z;
            if (dx * dx + dz * dz <= reach * reach) out.push_back(toy);
        }
        return out;
    };

    std::size_t found = 0, ties = 0;
    for (int round = 0; round < 40; ++round) {
        const auto& idle = toys.GetIdleToys();
        // Collected from anywhere in the list, spawned (placed after registering), destroyed.
        for (int k = 0; k < 3 && idle.size() > 3; ++k)
            toys.CollectToy(*idle[static_cast<std::size_t>(random.Range(0, static_cast<int>(idle.size())))],
                            units[static_cast<std::size_t>(random.Range(0, unitCount))].transform());
        for (int k = 0; k < 3; ++k) MakeToy(glm::vec3(0.0f)).transform().SetLocalPosition(lattice());
        if (round % 4 == 0 && !idle.empty()) {
            engine::Transform* gone = idle.front();
            std::erase(pulled, gone);
            world.DestroyImmediate(gone->gameObject());
        }
        if (!idle.empty()) {
            engine::Transform* toy = idle[static_cast<std::size_t>(random.Range(0, static_cast<int>(idle.size())))];
            if (std::find(pulled.begin(), pulled.end(), toy) == pulled.end()) {
                toys.WatchToy(*toy);
                pulled.push_back(toy);
            }
        }
        std::erase_if(pulled, [&](engine::Transform* toy) { return !toys.IsIdle(*toy); });

        // Several queries in a row, pulled toys moving in between (as magnets move them mid-tick).
        for (int q = 0; q < 6; ++q) {
            for (engine::Transform* toy : pulled) toy->SetPosition(glm::round(toy->position() * 1.6f) * 0.5f);
            const glm::vec3 centre(0.5f * static_cast<float>(random.Range(-16, 17)), 0.0f, 0.5f * static_cast<float>(random.Range(-16, 17)));
            const float reach = 0.5f * static_cast<float>(random.Range(1, 13));
            const std::vector<engine::Transform*> within = toys.IdleToysWithin(centre, reach);
            ASSERT_EQ(within, plainWithin(centre, reach)) << "round " << round << " query " << q;
            found += within.size();

            const float minSqr = q % 2 == 0 ? 0.0f : 4.0f;
            const float maxSqr = q % 3 == 0 ? 400.0f : reach * reach;
            engine::Transform* nearest = toys.NearestIdleToy(centre, minSqr, maxSqr);
            ASSERT_EQ(nearest, PlainNearest(toys, centre, minSqr, maxSqr)) << "round " << round << " query " << q;
            if (nearest != nullptr) {
                const glm::vec3 d = nearest->position() - centre;
                for (engine::Transform* toy : toys.GetIdleToys()) {
                    const glm::vec3 e = toy->position() - centre;
                    if (toy != nearest && glm::dot(e, e) == glm::dot(d, d)) ++ties;
                }
            }
        }

        toys.FindToysInReach();
        const auto expected = PlainPass(toys, units);
        for (std::size_t c = 0; c < units.size(); ++c)
            ASSERT_EQ(toys.toysInReach()[c], expected[c]) << "round " << round << " collector " << c;
    }
    EXPECT_GT(found, 500u) << "the queries find toys";
    EXPECT_GT(ties, 20u) << "the lattice makes nearest toys tie";
}

// The nearest-toy search takes the free toys four at a time and the rest one by one: every list
// length from empty to a few blocks, toys on a lattice (many ties, some below the water so the
// full distance differs from the plane one) and one toy at a NaN place, against a plain pass.
TEST_F(ToysControllerTest, NearestAgreesWithAPlainPassForEveryListLength) {
    MakeUnit(glm::vec3(0.0f), 1.0f);
    Register();
    FirstTick();
    engine::Random random(41);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::size_t found = 0;
    for (std::size_t length = 0; length <= 13; ++length) {
        while (toys.GetIdleToys().size() < length) {
            const bool odd = length == 7 && toys.GetIdleToys().size() == 3;
            const glm::vec3 at = odd ? glm::vec3(nan, 0.0f, 0.0f)
                                     : glm::vec3(static_cast<float>(random.Range(-3, 4)), random.Range(0, 3) == 0 ? -0.5f : 0.0f,
                                                 static_cast<float>(random.Range(-3, 4)));
            MakeToy(glm::vec3(0.0f)).transform().SetLocalPosition(at);
        }
        ASSERT_EQ(toys.GetIdleToys().size(), length);
        for (int q = 0; q < 30; ++q) {
            const glm::vec3 from(0.5f * static_cast<float>(random.Range(-8, 9)), 0.0f, 0.5f * static_cast<float>(random.Range(-8, 9)));
            const float minSqr = q % 3 == 0 ? 1.0f : 0.0f;
            const float maxSqr = q % 2 == 0 ? 100.0f : 4.0f;
            engine::Transform* nearest = toys.NearestIdleToy(from, minSqr, maxSqr);
            ASSERT_EQ(nearest, PlainNearest(toys, from, minSqr, maxSqr)) << "length " << length << " query " << q;
            found += nearest != nullptr ? 1 : 0;
        }
    }
    EXPECT_GT(found, 200u);
}

TEST_F(ToysControllerTest, AFreeToyMovedBehindTheRegistrysBackIsCounted) {
    MakeUnit(glm::vec3(0.0f));
    Register();
    FirstTick();
    engine::GameObject& toy = MakeToy(glm::vec3(5.0f, 0.0f, 0.0f));
    toys.FindToysInReach();
    // Rising from under the water is no move: only the water plane counts.
    toy.transform().SetPosition(glm::vec3(5.0f, -2.0f, 0.0f));
    EXPECT_EQ(toys.CountStaleIdlePositions(), 0u);
    toy.transform().SetPosition(glm::vec3(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(toys.CountStaleIdlePositions(), 1u);
    toys.ToyMoved(toy.transform());
    EXPECT_EQ(toys.CountStaleIdlePositions(), 0u);
    toys.FindToysInReach();
    EXPECT_EQ(toys.toysInReach()[0], (std::vector<engine::Transform*>{&toy.transform()}));
}

} // namespace
} // namespace PondTest
