// One physics tick of the toy work of a match: the registry's sweep (free toys, then tails) and every
// unit's tail following. Heads stand in their own lanes, so the sweep does the full distance work
// every tick without the state changing under the benchmark. "allocs" counts heap allocations per
// tick; the steady state should be zero.
#include "engine/physics/CharacterMover.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"
#include "game/match/DeathMatchAgent.h"
#include "game/match/DeathMatchAgentPower.h"
#include "game/match/DeathMatchController.h"
#include "game/units/DMToy.h"
#include "game/units/MovableUnitPath.h"
#include "game/units/SnakeHead.h"
#include "game/units/ToysController.h"
#include "support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace Talvik::PondRush;

struct ToyMatch {
    DeathMatchController dm;
    ToysController toys;
    engine::World world{9};
    engine::ObjectTemplate toyTemplate{"Toy", [this](engine::GameObject& root) {
                                           auto& toy = root.AddComponent<DMToy>();
                                           toy.toysController = &toys;
                                           toy.dmController = &dm;
                                       }};
    std::vector<SnakeHead*> heads;

    ToyMatch(int agents, int totalToys) {
        toys.dmController = &dm;
        const int tailToys = totalToys / 2 / agents;
        const int freeToys = totalToys - tailToys * agents;
        const float lane = 12.0f;
        engine::GameObject& toysRoot = world.CreateObject("Toys");

        std::vector<DeathMatchAgent*> created;
        for (int a = 0; a < agents; ++a) {
            engine::World::BuildScope scope(world);
            engine::GameObject& unit = world.CreateObject("Unit");
            unit.transform().SetPosition(glm::vec3(static_cast<float>(a) * lane, 0.0f, 30.0f));
            auto& mover = unit.AddComponent<engine::CharacterMover>(1.1f);
            auto& power = unit.AddComponent<DeathMatchAgentPower>();
            auto& path = unit.AddComponent<MovableUnitPath>();
            path.targetTransform = &unit.transform();
            auto& head = unit.AddComponent<SnakeHead>();
            head.unitPath = &path;
            auto& agent = unit.AddComponent<DeathMatchAgent>();
            agent.toysController = &toys;
            agent.deathMatchController = &dm;
            agent.power = &power;
            agent.characterMover = &mover;
            agent.snakeHead = &head;
            heads.push_back(&head);
            created.push_back(&agent);
        }
        for (DeathMatchAgent* agent : created) agent->OnStart();
        world.Step(world.time().fixedDeltaTime);

        // Every unit has swum straight up its lane: a full recorded way, the tail laid out behind it.
        for (std::size_t a = 0; a < heads.size(); ++a) {
            SnakeHead& head = *heads[a];
            const float x = static_cast<float>(a) * lane;
            for (int n = 0; n < head.unitPath->maxNodesCount; ++n)
                head.unitPath->InsertNode(glm::vec3(x, 0.0f, 30.0f - 25.0f + 0.25f * static_cast<float>(n)));
            for (int t = 0; t < tailToys; ++t) {
                const glm::vec3 p(x, 0.0f, 29.0f - 0.75f * static_cast<float>(t));
                engine::GameObject& toy = toyTemplate.Instantiate(world, p, glm::quat(1, 0, 0, 0), &toysRoot.transform());
                toys.InsertToy(created[a]->GetAgentId(), toy.transform());
                toy.GetComponent<DMToy>()->OnStartInsert(created[a]->gameObject());
                head.GrowTail(toy.transform());
            }
        }
        // Free toys float in the open water beside the lanes, out of every head's reach.
        const float width = lane * static_cast<float>(agents);
        engine::Random& random = world.random();
        for (int i = 0; i < freeToys; ++i) {
            const glm::vec3 p(random.Range(0.0f, width), 0.0f, random.Range(60.0f, 160.0f));
            toyTemplate.Instantiate(world, p, glm::quat(1, 0, 0, 0), &toysRoot.transform());
        }
    }

    void Tick() {
        toys.CheckCollisions();
        FollowTails();
    }
    void FollowTails() {
        for (SnakeHead* head : heads) head->FollowTail(0.02f);
    }

    // The heads swim circles of radius 3 in their lanes at 7 units/s; one world step records their
    // ways and moves their tails, then the sweep runs.
    void SwimTick() {
        _angle += 7.0f / 3.0f * 0.02f;
        for (std::size_t a = 0; a < heads.size(); ++a) {
            const glm::vec3 centre(static_cast<float>(a) * 12.0f, 0.0f, 27.0f);
            heads[a]->transform().SetPosition(centre + 3.0f * glm::vec3(std::cos(_angle), 0.0f, std::sin(_angle)));
        }
        world.Step(0.02f);
        toys.CheckCollisions();
    }

private:
    float _angle = 0.0f;
};

void BM_ToysPhysicsTick(benchmark::State& state) {
    ToyMatch match(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (int i = 0; i < 5; ++i) match.Tick(); // warm the work lists
    const engine::testing::AllocationCounter allocations;
    for (auto _ : state) {
        match.Tick();
        benchmark::ClobberMemory();
    }
    const double ticks = static_cast<double>(state.iterations());
    state.counters["allocs"] = static_cast<double>(allocations.count()) / ticks;
    state.counters["toys"] = static_cast<double>(state.range(1));
    state.counters["free"] = static_cast<double>(match.toys.GetIdleToys().size());
}

BENCHMARK(BM_ToysPhysicsTick)->Args({5, 500})->Args({50, 20000})->Unit(benchmark::kMicrosecond);

// Tail following alone: every head moves its whole tail one step along its recorded way (the toys'
// placement and turn written through their transforms). 200 units with 250-toy tails is 50,000 tail
// toys; "ns_per_toy" is the cost of one toy's step.
void BM_TailFollowing(benchmark::State& state) {
    const int agents = static_cast<int>(state.range(0));
    const int tail = static_cast<int>(state.range(1));
    ToyMatch match(agents, agents * tail * 2);
    for (int i = 0; i < 5; ++i) match.FollowTails();
    const engine::testing::AllocationCounter allocations;
    for (auto _ : state) {
        match.FollowTails();
        benchmark::ClobberMemory();
    }
    const double ticks = static_cast<double>(state.iterations());
    const double tailToys = static_cast<double>(agents) * tail;
    state.counters["allocs"] = static_cast<double>(allocations.count()) / ticks;
    state.counters["tail_toys"] = tailToys;
    state.counters["ns_per_toy"] = benchmark::Counter(ticks * tailToys, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_TailFollowing)->Args({7, 50})->Args({200, 250})->Unit(benchmark::kMicrosecond);

// The same with moving heads, through the world's own physics tick (path recording included).
void BM_ToysSwimmingTick(benchmark::State& state) {
    ToyMatch match(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (int i = 0; i < 200; ++i) match.SwimTick(); // the tails settle into their coils
    const engine::testing::AllocationCounter allocations;
    for (auto _ : state) {
        match.SwimTick();
        benchmark::ClobberMemory();
    }
    const double ticks = static_cast<double>(state.iterations());
    state.counters["allocs"] = static_cast<double>(allocations.count()) / ticks;
    state.counters["contacts"] = static_cast<double>(match.dm.queuedCollisions().size());
    state.counters["free"] = static_cast<double>(match.toys.GetIdleToys().size());
    // One tick stands for 0.02 s of game time (the physics step).
    state.counters["realtime_x"] = benchmark::Counter(ticks * 0.02, benchmark::Counter::kIsRate);
}

// 5 / 500 is an authored match; 50 / 20,000 the scale level, 200 / 50,000 the stress level.
BENCHMARK(BM_ToysSwimmingTick)->Args({5, 500})->Args({50, 20000})->Args({200, 50000})->Unit(benchmark::kMicrosecond);

} // namespace
