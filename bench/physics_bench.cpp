// One physics step of a full match: 50 units swimming in a walled pool among 2000 pick-up triggers.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace engine;

// Swims straight on and turns away from whatever it runs into.
class Swimmer : public Component {
public:
    Swimmer(CharacterMover& mover, float heading) : _mover(mover), _heading(heading) {}

protected:
    // Covers 7 units per second, 0.14 in a 0.02 s step. A hit turns the heading by 2.3 rad (about
    // 132 degrees) after the move, so the new direction first counts in the next tick.
    void OnPhysics() override {
        const glm::vec3 dir(std::sin(_heading), 0.0f, std::cos(_heading));
        if (_mover.Move(dir * 7.0f * time().deltaTime) != CollisionNone) _heading += 2.3f;
    }

private:
    CharacterMover& _mover;
    float _heading;
};

class PickupCounter : public Component, public ITriggerListener {
public:
    // Enter and stay both add one, so this counts callbacks, not distinct visitors: one enter and
    // three stays give 4.
    int touches = 0;
    void OnTriggerEnter(Collider&) override { ++touches; }
    void OnTriggerStay(Collider&) override { ++touches; }
};

struct Pool {
    World world{3};
    // Bound from world, so it must stay declared after it: members are initialised in declaration
    // order.
    PhysicsWorld& physics = world.Get<PhysicsWorld>();

    Pool(int movers, int pickups) {
        const float half = 50.0f;
        GameObject& water = world.CreateObject("water");
        water.SetLayer(Layers::kWater);
        water.AddComponent<PlaneCollider>(glm::vec2(2 * half, 2 * half));
        // Centre and size of each wall. A centre at 51 with a thickness of 2 puts the inner face
        // at 50, the edge of the water; the length of 104 runs from -52 to 52 and closes the
        // corners.
        const glm::vec3 walls[4][2] = {{{half + 1, 1, 0}, {2, 3, 2 * half + 4}},
                                       {{-half - 1, 1, 0}, {2, 3, 2 * half + 4}},
                                       {{0, 1, half + 1}, {2 * half + 4, 3, 2}},
                                       {{0, 1, -half - 1}, {2 * half + 4, 3, 2}}};
        for (const auto& w : walls) {
            GameObject& o = world.CreateObject("wall");
            o.transform().SetPosition(w[0]);
            o.AddComponent<BoxCollider>(w[1]);
        }
        for (int i = 0; i < 12; ++i) {
            GameObject& rock = world.CreateObject("rock");
            // The remainders scatter the rocks identically in each run: rock 3 gets x = 111 mod 80
            // - 40 = -9 and z = 159 mod 80 - 40 = 39.
            rock.transform().SetPosition({std::fmod(i * 37.0f, 80.0f) - 40.0f, 0, std::fmod(i * 53.0f, 80.0f) - 40.0f});
            rock.transform().SetEulerAngles({0, i * 30.0f, 0});
            rock.AddComponent<BoxCollider>(glm::vec3(3, 2, 1.5f));
        }
        // Smallest square grid that holds them all: 2000 pick-ups give 45 cells a side, about 2.2
        // units apart; 8000 give 90, about 1.1 apart. With none, side is 0, but the loop dividing
        // by it doesn't run.
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(pickups))));
        for (int i = 0; i < pickups; ++i) {
            GameObject& p = world.CreateObject("pickup");
            const float x = (static_cast<float>(i % side) + 0.5f) / static_cast<float>(side) * 2 * half - half;
            const float z = (static_cast<float>(i / side) + 0.5f) / static_cast<float>(side) * 2 * half - half;
            p.transform().SetPosition({x, 0.3f, z});
            p.AddComponent<SphereCollider>(0.5f, true);
            p.AddComponent<PickupCounter>();
        }
        for (int i = 0; i < movers; ++i) {
            GameObject& u = world.CreateObject("unit");
            u.transform().SetPosition({std::fmod(i * 13.7f, 90.0f) - 45.0f, 0, std::fmod(i * 29.3f, 90.0f) - 45.0f});
            auto& m = u.AddComponent<CharacterMover>(1.2f, 2.0f);
            u.AddComponent<Swimmer>(m, static_cast<float>(i) * 0.7f);
        }
        for (int i = 0; i < 50; ++i) world.Step(0.02f);  // warm up: contacts and storage settle
    }
};

void BM_PhysicsTick(benchmark::State& state) {
    Pool pool(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) pool.world.Step(0.02f);
    // Contacts as they stand after the last step, not an average.
    state.counters["contacts"] = static_cast<double>(pool.physics.contactCount());
}
BENCHMARK(BM_PhysicsTick)->Args({50, 2000})->Args({50, 8000})->Unit(benchmark::kMicrosecond);

// The physics share of a step alone: 50 moves and one contact pass, without the component loop.
void BM_MovesAndContactPass(benchmark::State& state) {
    Pool pool(50, static_cast<int>(state.range(0)));
    std::vector<CharacterMover*> movers;
    // Collected before timing starts, so the component lookup isn't measured.
    for (Transform* root : pool.world.Roots())
        if (auto* m = root->gameObject().GetComponent<CharacterMover>()) movers.push_back(m);
    float heading = 0.0f;
    for (auto _ : state) {
        heading += 0.05f;
        // The same 0.14 units a Swimmer covers per step, but in one direction shared by all
        // movers. Turning 0.05 rad each time closes a circle after about 126 iterations, so the
        // units stay near their places.
        const glm::vec3 step(std::sin(heading) * 0.14f, 0.0f, std::cos(heading) * 0.14f);
        for (CharacterMover* m : movers) m->Move(step);
        // No world step runs in this loop, so the contact pass is called directly, after all the
        // moves.
        pool.physics.AfterPhysicsTick();
    }
}
BENCHMARK(BM_MovesAndContactPass)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_WaterRaycast(benchmark::State& state) {
    Pool pool(50, 2000);
    const LayerMask water = Layers::Mask(Layers::kWater);
    float x = -40.0f;
    for (auto _ : state) {
        RaycastHit hit;
        benchmark::DoNotOptimize(pool.physics.Raycast({x, 3, 10}, {0, -1, 0}, 9.0f, water, hit));
        // Shifts the ray by 0.37 so that successive casts differ; past 40 it starts again at -40,
        // after about 217 shifts.
        x = x > 40.0f ? -40.0f : x + 0.37f;
    }
}
BENCHMARK(BM_WaterRaycast)->Unit(benchmark::kMicrosecond);

} // namespace
