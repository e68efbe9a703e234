/*
 * Runs movers into a wall and into another mover, and checks which enter, stay and exit reports
 * arrive, on which side and with which normal. A Toucher on either side of a contact appends what
 * it hears, so its list keeps the order of the reports. Contacts made by a move are reported in
 * the next Tick, whereas switching a collider off sends the exit from within that call.
 */
#include "PhysicsFixture.h"

#include "engine/physics/ICollisionListener.h"

#include <string>
#include <vector>

using namespace engine;
using physics_test::PhysicsTest;

namespace {

struct Touch {
    std::string what;  // "<kind>:<other>"
    glm::vec3 normal;
};

class Toucher : public Component, public ICollisionListener {
public:
    std::vector<Touch> touches;
    void OnCollisionEnter(const Collision& c) override { Add("enter", c); }
    void OnCollisionStay(const Collision& c) override { Add("stay", c); }
    void OnCollisionExit(const Collision& c) override { Add("exit", c); }
    std::vector<std::string> Kinds() const {
        std::vector<std::string> out;
        for (const auto& t : touches) out.push_back(t.what);
        return out;
    }

private:
    void Add(const char* kind, const Collision& c) {
        touches.push_back({std::string(kind) + ":" + c.gameObject().name(), c.normal});
    }
};

using Lines = std::vector<std::string>;

} // namespace

// The wall's near face is at x = 2, so a move of 5 from the origin is cut short there.
TEST_F(PhysicsTest, MoverTouchingAWallReportsEnterStayExitWithTheWallNormal) {
    BoxCollider& wall = AddBox("wall", {3, 0, 0}, {2, 4, 10});
    CharacterMover& m = AddMover("unit", {0, 0, 0});
    Toucher& t = m.gameObject().AddComponent<Toucher>();
    Toucher& wallSide = wall.gameObject().AddComponent<Toucher>();

    m.Move({5, 0, 0});
    Tick();
    Tick();  // resting against it, not pushing
    ASSERT_EQ(t.Kinds(), (Lines{"enter:wall", "stay:wall"}));
    EXPECT_NEAR(t.touches[0].normal.x, -1.0f, 1e-5f) << "from the wall towards the unit";
    EXPECT_NEAR(wallSide.touches[0].normal.x, 1.0f, 1e-5f) << "the wall's view: towards the wall";
    EXPECT_EQ(wallSide.Kinds(), (Lines{"enter:unit", "stay:unit"}));

    m.Move({-1, 0, 0});
    Tick();
    EXPECT_EQ(t.Kinds().back(), "exit:wall");

    // Switching the wall off while touching ends the touch at once.
    m.Move({5, 0, 0});
    Tick();
    t.touches.clear();
    // No Tick follows: the exit has to come from SetEnabled itself, and the list was emptied just
    // before.
    wall.SetEnabled(false);
    EXPECT_EQ(t.Kinds(), (Lines{"exit:wall"}));
}

TEST_F(PhysicsTest, TwoMoversTouchingReportOncePerSide) {
    CharacterMover& a = AddMover("a", {0, 0, 0});
    CharacterMover& b = AddMover("b", {3, 0, 0});
    Toucher& ta = a.gameObject().AddComponent<Toucher>();
    Toucher& tb = b.gameObject().AddComponent<Toucher>();
    // Only a moves, yet b must hear of the touch too.
    a.Move({3, 0, 0});
    Tick();
    ASSERT_EQ(ta.Kinds(), (Lines{"enter:b"}));
    ASSERT_EQ(tb.Kinds(), (Lines{"enter:a"}));
    EXPECT_NEAR(ta.touches[0].normal.x, -1.0f, 1e-5f);
    EXPECT_NEAR(tb.touches[0].normal.x, 1.0f, 1e-5f);
    // One contact serves both sides, although two reports went out.
    EXPECT_EQ(physics.contactCount(), 1u);
    b.SetColliderEnabled(false);
    EXPECT_EQ(ta.Kinds().back(), "exit:b");
    EXPECT_EQ(tb.Kinds().size(), 1u) << "the side switched off hears nothing more";
}
