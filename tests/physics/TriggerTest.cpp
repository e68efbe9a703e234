#include "PhysicsFixture.h"

#include "engine/physics/ITriggerListener.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using physics_test::PhysicsTest;

namespace {

// Writes every contact it hears into a shared journal as "<self>:<kind>:<other>".
class Journal : public Component, public ITriggerListener {
public:
    Journal(std::vector<std::string>& log, std::function<void(Journal&, Collider&)> onEnter = nullptr)
        : _log(log), _onEnter(std::move(onEnter)) {}
    void OnTriggerEnter(Collider& other) override {
        Write("enter", other);
        if (_onEnter) _onEnter(*this, other);
    }
    void OnTriggerStay(Collider& other) override { Write("stay", other); }
    void OnTriggerExit(Collider& other) override { Write("exit", other); }

private:
    void Write(const char* kind, Collider& other) {
        _log.push_back(gameObject().name() + ":" + kind + ":" + other.gameObject().name());
    }
    std::vector<std::string>& _log;
    std::function<void(Journal&, Collider&)> _onEnter;
};

using Lines = std::vector<std::string>;

} // namespace

class TriggerTest : public PhysicsTest {
protected:
    Lines log;
    Journal& Listen(Collider& c, std::function<void(Journal&, Collider&)> onEnter = nullptr) {
        return c.gameObject().AddComponent<Journal>(log, std::move(onEnter));
    }
    Lines Take() {
        Lines out;
        out.swap(log);
        return out;
    }
};

TEST_F(TriggerTest, EnterStayExitInCreationOrderForBothSides) {
    auto& coinA = AddSphere("coinA", {1, 0, 0}, 0.5f, true);
    auto& coinB = AddBox("coinB", {1, 0, 1}, {1, 1, 1}, 45.0f, true);
    CharacterMover& duck = AddMover("duck", {-3, 0, 0.5f});
    CharacterMover& bot = AddMover("bot", {-3, 0, 0.5f + 10.0f});
    Listen(coinA);
    Listen(coinB);
    Listen(duck);
    Listen(bot);

    Tick();
    EXPECT_TRUE(Take().empty());

    duck.transform().SetPosition({1, 0, 0.5f});
    bot.transform().SetPosition({1, 0, 0.6f});
    Tick();
    EXPECT_EQ(Take(), (Lines{"coinA:enter:duck", "duck:enter:coinA", "coinA:enter:bot", "bot:enter:coinA",
                             "coinB:enter:duck", "duck:enter:coinB", "coinB:enter:bot", "bot:enter:coinB"}));

    bot.transform().SetPosition({1, 0, 20});
    Tick();
    EXPECT_EQ(Take(), (Lines{"coinA:stay:duck", "duck:stay:coinA", "coinA:exit:bot", "bot:exit:coinA",
                             "coinB:stay:duck", "duck:stay:coinB", "coinB:exit:bot", "bot:exit:coinB"}));
    EXPECT_EQ(physics.contactCount(), 2u);

    // Contacts come after the physics ticks only: a frame without one reports nothing.
    world.Step(0.001f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, ContactsNeedVerticalOverlap) {
    auto& high = AddSphere("high", {0, 5, 0}, 0.5f, true);
    auto& low = AddSphere("low", {0, 0.5f, 0}, 0.5f, true);
    Listen(high);
    Listen(low);
    AddMover("duck", {0, 0, 0});  // capsule from y -1 to 1
    Tick();
    EXPECT_EQ(Take(), (Lines{"low:enter:duck"}));
}

// A coin touched by two units in the same tick is taken once: the trigger switches itself off in
// its enter, so it gets and causes nothing more in that pass.
TEST_F(TriggerTest, ColliderSwitchedOffDuringThePassTakesNoFurtherPart) {
    struct Case {
        const char* name;
        std::function<void(Collider& coin)> switchOff;
    };
    const Case cases[] = {
        {"collider disabled", [](Collider& coin) { coin.SetEnabled(false); }},
        {"object deactivated", [](Collider& coin) { coin.gameObject().SetActive(false); }},
        {"destroyed now", [](Collider& coin) { coin.world().DestroyImmediate(coin.gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        PhysicsWorld& pw = w.Get<PhysicsWorld>();
        Lines lines;
        GameObject& coinObj = w.CreateObject("coin");
        auto& coin = coinObj.AddComponent<SphereCollider>(0.5f, true);
        int collected = 0;
        coinObj.AddComponent<Journal>(lines, [&](Journal&, Collider&) {
            ++collected;
            c.switchOff(coin);
        });
        for (const char* name : {"duck", "bot"}) {
            GameObject& unit = w.CreateObject(name);
            unit.AddComponent<CharacterMover>(0.5f, 2.0f);
            unit.AddComponent<Journal>(lines);
        }
        w.Step(0.02f);
        EXPECT_EQ(collected, 1);
        EXPECT_EQ(lines, (Lines{"coin:enter:duck"}));
        EXPECT_EQ(pw.contactCount(), 1u) << "only the two units' touch is left";
        w.Step(0.02f);
        EXPECT_EQ(lines.size(), 1u);
    }
}

// The unit's side takes the coin: the trigger's own enter went out first, the taker hears its exit
// at once (its enter is balanced), the other unit hears nothing.
TEST_F(TriggerTest, MoverSideSwitchingTheTriggerOffEndsItsContacts) {
    auto& coin = AddSphere("coin", {0, 0, 0}, 0.5f, true);
    Listen(coin);
    CharacterMover& duck = AddMover("duck", {0, 0, 0});
    Listen(duck, [](Journal&, Collider& other) { other.gameObject().SetActive(false); });
    CharacterMover& bot = AddMover("bot", {0.2f, 0, 0});
    Listen(bot);
    Tick();
    EXPECT_EQ(Take(), (Lines{"coin:enter:duck", "duck:enter:coin", "duck:exit:coin"}));
    EXPECT_EQ(physics.contactCount(), 1u) << "only the two units' touch is left";
    (void)bot;
}

TEST_F(TriggerTest, ExitIsReportedWhenASideGoesAway) {
    auto& coin = AddSphere("coin", {0, 0, 0}, 0.5f, true);
    auto& gate = AddBox("gate", {0, 0, 0}, {2, 1, 2}, 0.0f, true);
    Listen(coin);
    Listen(gate);
    CharacterMover& duck = AddMover("duck", {0, 0, 0});
    Listen(duck);
    Tick();
    Take();

    // Destroyed at the end of the frame: the duck hears the exit then, the coin hears nothing.
    world.Destroy(coin.gameObject());
    world.Step(0.001f);
    EXPECT_EQ(Take(), (Lines{"duck:exit:coin"}));

    // A dead unit's collider switched off: the gate hears the exit at once.
    duck.SetColliderEnabled(false);
    EXPECT_EQ(Take(), (Lines{"gate:exit:duck"}));
    Tick();
    EXPECT_TRUE(Take().empty());

    // Back on: a fresh enter.
    duck.SetColliderEnabled(true);
    Tick();
    EXPECT_EQ(Take(), (Lines{"gate:enter:duck", "duck:enter:gate"}));
}

TEST_F(TriggerTest, DisabledListenersHearNothing) {
    auto& coin = AddSphere("coin", {0, 0, 0}, 0.5f, true);
    Journal& j = Listen(coin);
    j.SetEnabled(false);
    AddMover("duck", {0, 0, 0});
    Tick();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(physics.contactCount(), 1u) << "the contact itself still exists";
    j.SetEnabled(true);
    Tick();
    EXPECT_EQ(Take(), (Lines{"coin:stay:duck"}));
}

TEST_F(TriggerTest, SceneUnloadDropsContactsWithoutExits) {
    world.RegisterScene("pool", [this](World& w) {
        GameObject& coin = w.CreateObject("coin");
        coin.AddComponent<SphereCollider>(0.5f, true);
        coin.AddComponent<Journal>(log);
        GameObject& duck = w.CreateObject("duck");
        duck.AddComponent<CharacterMover>(0.5f, 2.0f);
        duck.AddComponent<Journal>(log);
    });
    world.LoadSceneNow("pool");
    Tick();
    EXPECT_EQ(Take(), (Lines{"coin:enter:duck", "duck:enter:coin"}));
    world.LoadSceneNow("pool");
    EXPECT_TRUE(Take().empty());
    Tick();
    EXPECT_EQ(Take(), (Lines{"coin:enter:duck", "duck:enter:coin"}));
}

// Thousands of pick-ups on a grid, movers sweeping through them: the broad phase must find exactly
// the contacts a plain all-pairs check finds.
TEST_F(TriggerTest, BroadPhaseFindsEveryContactOfAField) {
    int enters = 0;
    std::vector<SphereCollider*> coins;
    for (int x = 0; x < 60; ++x)
        for (int z = 0; z < 40; ++z) coins.push_back(&AddSphere("c", {x * 1.5f - 45, 0, z * 1.5f - 30}, 0.4f, true));
    std::vector<CharacterMover*> movers;
    for (int i = 0; i < 20; ++i) movers.push_back(&AddMover("m", {i * 4.3f - 43, 0, -32}, 0.6f + 0.05f * i));
    struct Counter : Component, ITriggerListener {
        int* enters;
        explicit Counter(int* e) : enters(e) {}
        void OnTriggerEnter(Collider&) override { ++*enters; }
    };
    for (auto* m : movers) m->gameObject().AddComponent<Counter>(&enters);
    for (int step = 0; step < 30; ++step) {
        for (auto* m : movers) m->Move({0.13f, 0, 2.1f});
        Tick();
        std::size_t expected = 0;
        for (auto* m : movers)
            for (auto* c : coins) {
                const glm::vec3 a = m->worldCenter(), b = c->worldCenter();
                const float dx = a.x - b.x, dz = a.z - b.z, r = m->worldRadius() + c->worldRadius();
                if (dx * dx + dz * dz <= r * r) ++expected;
            }
        ASSERT_EQ(physics.contactCount(), expected) << "step " << step;
    }
    EXPECT_GT(enters, 100);
}

// A unit that dies on touching a hazard: its mover goes off inside the hazard's enter, so the coin it
// also touches in that pass never hears of it, and the hazard hears its exit.
TEST_F(TriggerTest, MoverSwitchedOffDuringThePassTouchesNothingElse) {
    auto& hazard = AddSphere("hazard", {0, 0, 0}, 0.5f, true);
    Listen(hazard, [](Journal&, Collider& other) { static_cast<CharacterMover&>(other).SetColliderEnabled(false); });
    auto& coin = AddSphere("coin", {0.3f, 0, 0}, 0.5f, true);
    Listen(coin);
    CharacterMover& duck = AddMover("duck", {0.1f, 0, 0});
    Listen(duck);
    Tick();
    EXPECT_EQ(Take(), (Lines{"hazard:enter:duck", "hazard:exit:duck"}));
    EXPECT_EQ(physics.contactCount(), 0u);
    Tick();
    EXPECT_TRUE(Take().empty());
    (void)coin;
    (void)duck;
}

// A trigger's footprint is kept until its placement or shape changes: every way of bringing a standing
// trigger onto a unit must be seen on the next tick, and the way back must end the contact.
TEST(TriggerFootprints, EveryChangeThatMovesOrReshapesATriggerIsSeen) {
    struct Scene {
        GameObject* holder;
        GameObject* shelf;
        GameObject* coinObject;
        SphereCollider* coin;
    };
    struct Case {
        const char* name;
        void (*change)(Scene&);
    };
    // The coin stands at (3, 0, 0) under a holder at the origin; the duck waits at (0, 0, -3).
    const Case cases[] = {
        {"moved itself", [](Scene& s) { s.coinObject->transform().SetPosition({0, 0, -2.5f}); }},
        {"holder moved", [](Scene& s) { s.holder->transform().SetPosition({-3, 0, -3}); }},
        {"holder turned", [](Scene& s) { s.holder->transform().SetLocalEulerAngles({0, 90, 0}); }},
        {"rescaled", [](Scene& s) { s.coinObject->transform().SetLocalScale(10.0f); }},
        {"holder rescaled", [](Scene& s) { s.holder->transform().SetLocalScale({0.1f, 1.0f, 10.0f}); }},
        {"radius grown", [](Scene& s) { s.coin->SetRadius(4.0f); }},
        {"centre moved", [](Scene& s) { s.coin->SetCenter({-3, 0, -3}); }},
        {"moved while disabled",
         [](Scene& s) {
             s.coin->SetEnabled(false);
             s.coinObject->transform().SetPosition({0, 0, -3});
             s.coin->SetEnabled(true);
         }},
        {"moved while inactive",
         [](Scene& s) {
             s.coinObject->SetActive(false);
             s.holder->transform().SetPosition({-3, 0, -3});
             s.coinObject->SetActive(true);
         }},
        {"moved while solid",
         [](Scene& s) {
             s.coin->SetTrigger(false);
             s.coinObject->transform().SetPosition({0, 0, -3});
             s.coin->SetTrigger(true);
         }},
        {"reparented", [](Scene& s) { s.coinObject->transform().SetParent(&s.shelf->transform(), false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        w.Get<PhysicsWorld>();
        Lines lines;
        Scene s{};
        s.holder = &w.CreateObject("holder");
        s.shelf = &w.CreateObject("shelf");
        s.shelf->transform().SetPosition({-3, 0, -3});
        s.coinObject = &w.CreateObject("coin", &s.holder->transform());
        s.coinObject->transform().SetLocalPosition({3, 0, 0});
        s.coin = &s.coinObject->AddComponent<SphereCollider>(0.5f, true);
        // A second trigger on the same transform must follow it too.
        s.coinObject->AddComponent<BoxCollider>(glm::vec3(0.2f), true);
        GameObject& duck = w.CreateObject("duck");
        duck.transform().SetPosition({0, 0, -3});
        duck.AddComponent<CharacterMover>(0.5f, 2.0f);
        duck.AddComponent<Journal>(lines);
        auto first = [&lines] { return lines.empty() ? std::string("nothing") : lines.front(); };
        for (int i = 0; i < 2; ++i) w.Step(w.time().fixedDeltaTime);
        EXPECT_EQ(first(), "nothing");

        c.change(s);
        w.Step(w.time().fixedDeltaTime);
        EXPECT_EQ(first(), "duck:enter:coin");

        // And away again through the holder: the contacts end.
        lines.clear();
        s.holder->transform().SetPosition({100, 0, 100});
        s.shelf->transform().SetPosition({100, 0, 100});
        w.Step(w.time().fixedDeltaTime);
        EXPECT_EQ(first(), "duck:exit:coin");
    }
}
