// The free-toy sweep (which toys lie within each head's reach) three ways over the same random worlds:
// the registry as the match runs it (positions kept in the registry, its point grid kept up to date,
// the queries, each head's finds in registration order), the plain pass over every (head, toy) pair
// (the reference), and, when Box2D is installed, its dynamic tree queried with each head's reach box.
// Before timing, all three must find the same pairs in the same order, or the benchmark stops with an
// error.
#include "app/UnitBuilder.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"
#include "game/match/DeathMatchAgent.h"
#include "game/match/DeathMatchController.h"
#include "game/units/DMToy.h"
#include "game/units/ToysController.h"

#include <benchmark/benchmark.h>

#if POND_HAVE_BOX2D
#include <box2d/b2_dynamic_tree.h>
#endif

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using namespace Talvik::PondRush;

// (head, toy), the toy by its rank in registration order
using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// Heads and free toys scattered over a square whose side keeps the density of a crowded match
// (about 5 toys per square unit... of reach): every head finds a few toys each tick.
struct SweepWorld {
    DeathMatchController dm;
    ToysController toys;
    engine::World world{17};
    engine::ObjectTemplate toyTemplate{"Toy", [this](engine::GameObject& root) {
                                           auto& toy = root.AddComponent<DMToy>();
                                           toy.toysController = &toys;
                                           toy.dmController = &dm;
                                       }};
    std::vector<DeathMatchAgent*> agents;
    std::vector<glm::vec3> heads;
    std::vector<float> reach;
    float side = 0.0f;

    SweepWorld(int agentCount, int toyCount) {
        toys.dmController = &dm;
        side = std::sqrt(static_cast<float>(toyCount) / 2.0f);
        engine::Random& random = world.random();
        for (int a = 0; a < agentCount; ++a) {
            engine::World::BuildScope scope(world);
            engine::GameObject& root = world.CreateObject("Unit");
            root.transform().SetPosition({random.Range(0.0f, side), 0.0f, random.Range(0.0f, side)});
            pond::UnitLinks links;
            links.dmController = &dm;
            links.toys = &toys;
            links.toyTemplate = &toyTemplate;
            pond::UnitOptions options;
            options.moveableBody = options.magnet = options.powerups = options.deathTimer = false;
            options.labelAnchor = options.dress = options.look = false;
            options.scaleByPower = options.ringSpawner = false;
            pond::UnitSettings settings;
            settings.moverRadius = 1.1f;
            settings.moverHeight = 2.0f;
            settings.trailWidthByPower = glm::vec2(0.0f);
            agents.push_back(pond::BuildUnit(root, links, options, settings).agent);
        }
        for (DeathMatchAgent* agent : agents) agent->OnStart();
        world.Step(world.time().fixedDeltaTime);
        engine::GameObject& container = world.CreateObject("Toys");
        for (int i = 0; i < toyCount; ++i)
            toyTemplate.Instantiate(world, {random.Range(0.0f, side), 0.0f, random.Range(0.0f, side)},
                                    glm::quat(1, 0, 0, 0), &container.transform());
        for (DeathMatchAgent* agent : agents) {
            heads.push_back(agent->transform().position());
            reach.push_back(ToysController::Reach(*agent));
        }
    }

    std::vector<engine::Transform*> ToysInOrder() const {
        std::vector<engine::Transform*> out;
        toys.CopyIdleToysInOrder(out);
        return out;
    }

    std::vector<glm::vec3> ToyPositions() const {
        std::vector<glm::vec3> out;
        for (engine::Transform* t : ToysInOrder()) out.push_back(t->position());
        return out;
    }

    Pairs Registry() {
        toys.FindToysInReach();
        std::unordered_map<const engine::Transform*, std::uint32_t> rank;
        const std::vector<engine::Transform*> ordered = ToysInOrder();
        for (std::size_t i = 0; i < ordered.size(); ++i) rank[ordered[i]] = static_cast<std::uint32_t>(i);
        Pairs out;
        const auto& found = toys.toysInReach();
        for (std::size_t h = 0; h < found.size(); ++h)
            for (engine::Transform* t : found[h]) out.emplace_back(static_cast<std::uint32_t>(h), rank.at(t));
        return out;
    }
};

bool Within(const glm::vec3& head, const glm::vec3& p, float r) {
    const float dx = p.x - head.x, dz = p.z - head.z;
    return dx * dx + dz * dz <= r * r;
}

// The reference: every pair.
void PlainPass(const SweepWorld& w, const std::vector<glm::vec3>& points, Pairs& out) {
    out.clear();
    for (std::size_t h = 0; h < w.heads.size(); ++h)
        for (std::size_t i = 0; i < points.size(); ++i)
            if (Within(w.heads[h], points[i], w.reach[h]))
                out.emplace_back(static_cast<std::uint32_t>(h), static_cast<std::uint32_t>(i));
}

#if POND_HAVE_BOX2D
// Toys as zero-size proxies; each head queries its reach box, keeps the hits within reach and sorts
// them into registration order, as the registry reports them.
struct TreeSweep {
    b2DynamicTree tree;
    std::vector<std::uint32_t> hits;
    const std::vector<glm::vec3>* points = nullptr;

    explicit TreeSweep(const std::vector<glm::vec3>& p) : points(&p) {
        for (std::size_t i = 0; i < p.size(); ++i) {
            b2AABB box;
            box.lowerBound.Set(p[i].x, p[i].z);
            box.upperBound.Set(p[i].x, p[i].z);
            tree.CreateProxy(box, reinterpret_cast<void*>(i));
        }
    }
    bool QueryCallback(std::int32_t proxy) {
        hits.push_back(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(tree.GetUserData(proxy))));
        return true;
    }
    void Run(const SweepWorld& w, Pairs& out) {
        out.clear();
        for (std::size_t h = 0; h < w.heads.size(); ++h) {
            const glm::vec3& c = w.heads[h];
            const float r = w.reach[h];
            b2AABB box;
            box.lowerBound.Set(c.x - r, c.z - r);
            box.upperBound.Set(c.x + r, c.z + r);
            hits.clear();
            tree.Query(this, box);
            std::sort(hits.begin(), hits.end());
            for (std::uint32_t i : hits)
                if (Within(c, (*points)[i], r)) out.emplace_back(static_cast<std::uint32_t>(h), i);
        }
    }
};
#endif

// One world per size, shared by the three benchmarks of that size.
SweepWorld& WorldFor(int agents, int toys) {
    static std::vector<std::pair<std::pair<int, int>, std::unique_ptr<SweepWorld>>> worlds;
    for (auto& [key, w] : worlds)
        if (key == std::make_pair(agents, toys)) return *w;
    worlds.emplace_back(std::make_pair(agents, toys), std::make_unique<SweepWorld>(agents, toys));
    return *worlds.back().second;
}

bool SamePairs(benchmark::State& state, SweepWorld& w, const Pairs& mine) {
    Pairs reference;
    PlainPass(w, w.ToyPositions(), reference);
    if (mine != reference) {
        state.SkipWithError("the pairs differ from the plain pass");
        return false;
    }
    state.counters["pairs"] = static_cast<double>(reference.size());
    return true;
}

void BM_SweepRegistry(benchmark::State& state) {
    SweepWorld& w = WorldFor(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!SamePairs(state, w, w.Registry())) return;
    for (auto _ : state) {
        w.toys.FindToysInReach();
        benchmark::DoNotOptimize(w.toys.toysInReach().data());
    }
}

// The registry's sweep while some free toys move every tick (a magnet's pull): range(2) of every 1,000
// free toys are watched and drift a little each tick, so the kept positions and the grid are brought
// up to date before the queries. A world of its own: the shared ones stay still for the comparison.
void BM_SweepRegistryMovingToys(benchmark::State& state) {
    SweepWorld w(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const std::vector<engine::Transform*> all = w.ToysInOrder();
    std::vector<engine::Transform*> moving;
    const auto every = static_cast<std::size_t>(1000 / std::max<std::int64_t>(state.range(2), 1));
    for (std::size_t i = 0; i < all.size(); i += every) {
        w.toys.WatchToy(*all[i]);
        moving.push_back(all[i]);
    }
    float step = 0.05f;
    for (auto _ : state) {
        for (engine::Transform* t : moving) t->SetPosition(t->position() + glm::vec3(step, 0.0f, step));
        step = -step;
        w.toys.FindToysInReach();
        benchmark::DoNotOptimize(w.toys.toysInReach().data());
    }
    state.counters["moving"] = static_cast<double>(moving.size());
    if (w.toys.CountStaleIdlePositions() != 0) state.SkipWithError("kept positions went stale");
}

void BM_SweepPlainPass(benchmark::State& state) {
    SweepWorld& w = WorldFor(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const std::vector<glm::vec3> points = w.ToyPositions();
    Pairs out;
    for (auto _ : state) {
        PlainPass(w, points, out);
        benchmark::DoNotOptimize(out.data());
    }
    SamePairs(state, w, out);
}

#if POND_HAVE_BOX2D
void BM_SweepBox2dTree(benchmark::State& state) {
    SweepWorld& w = WorldFor(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const std::vector<glm::vec3> points = w.ToyPositions();
    TreeSweep tree(points);
    Pairs out;
    tree.Run(w, out);
    if (!SamePairs(state, w, out)) return;
    for (auto _ : state) {
        tree.Run(w, out);
        benchmark::DoNotOptimize(out.data());
    }
}
#endif

void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({5, 500})->Args({50, 20000})->Args({200, 50000})->Args({500, 200000})->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(BM_SweepRegistry)->Apply(Sizes);
#if POND_HAVE_BOX2D
BENCHMARK(BM_SweepBox2dTree)->Apply(Sizes);
#endif
BENCHMARK(BM_SweepPlainPass)->Apply(Sizes);
BENCHMARK(BM_SweepRegistryMovingToys)->Args({200, 50000, 10})->Args({200, 50000, 100})->Unit(benchmark::kMicrosecond);
