// A steady physics step allocates nothing (the binary counts every heap allocation).
#include "PhysicsFixture.h"
#include "support/CountingAllocator.h"

#include "engine/physics/ITriggerListener.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {
// Paces to and fro: a move that reports contact flips the sign of the step, so the next tick heads
// the other way.
class Swim : public Component {
public:
    Swim(CharacterMover& m, glm::vec3 step) : _m(m), _step(step) {}

protected:
    void OnPhysics() override {
        if (_m.Move(_step) != CollisionNone) _step = -_step;
    }

private:
    CharacterMover& _m;
    glm::vec3 _step;
};
class Touch : public Component, public ITriggerListener {
public:
    int count = 0;
    void OnTriggerEnter(Collider&) override { ++count; }
    void OnTriggerStay(Collider&) override { ++count; }
    void OnTriggerExit(Collider&) override { ++count; }
};
} // namespace

TEST_F(PhysicsTest, SteadyStepsDoNotAllocate) {
    AddBox("east", {12, 0, 0}, {1, 4, 40});
    AddBox("west", {-12, 0, 0}, {1, 4, 40});
    for (int i = 0; i < 400; ++i) {
        // Coins lie on a 20 by 20 grid one unit apart and, at radius 0.4, do not overlap. For i =
        // 45 the coin is at x = -5, z = -8.
        auto& c = AddSphere("coin", {static_cast<float>(i % 20) - 10.0f, 0, static_cast<float>(i / 20) - 10.0f}, 0.4f, true);
        c.gameObject().AddComponent<Touch>();
    }
    for (int i = 0; i < 10; ++i) {
        // Lanes run at z = -9, -7 and so on up to 9, along rows of coins, so triggers are entered
        // and left while counting.
        CharacterMover& m = AddMover("unit", {0, 0, static_cast<float>(i) * 2.0f - 9.0f});
        m.gameObject().AddComponent<Swim>(m, glm::vec3(0.3f + 0.02f * i, 0, 0));
    }
    for (int i = 0; i < 200; ++i) Tick();  // every unit has crossed the pool both ways
    // Created after the warm-up, so that setup and first contacts stay out of the count.
    const engine::testing::AllocationCounter allocations;
    for (int i = 0; i < 100; ++i) Tick();
    EXPECT_EQ(allocations.count(), 0u);
}
