/*
 * Checks the order in which an engine::World calls the hooks of its components while objects are
 * built, switched on and off, moved, destroyed, ticked and replaced by scene loads. Recorder
 * components write "name:hook" entries into a shared HookLog; a test acts on a small object tree
 * and compares the log, whole or cut down to some hooks, with the expected sequence. Where only
 * the last act matters, the log is cleared after the setup. A log has to be declared before its
 * world, because hooks still run while the world is destroyed. The TickSwitch tests change
 * components in the middle of a tick pass and compare the rest of that pass with the passes after
 * it.
 */
#include "CaseNames.h"
#include "Recorder.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <set>

using enginetest::HookLog;
using enginetest::Recorder;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// A (a1, a2) -> B (b) -> C (c); A -> D (d). Built in one scope so nothing runs before it is complete.
struct Tree {
    engine::GameObject* A = nullptr;
    engine::GameObject* B = nullptr;
    engine::GameObject* C = nullptr;
    engine::GameObject* D = nullptr;
    Recorder* a1 = nullptr;
    Recorder* a2 = nullptr;
    Recorder* b = nullptr;
    Recorder* c = nullptr;
    Recorder* d = nullptr;
};

// One world with its log and the tree under test. The pointers in t are null until Build has run,
// and they own nothing: after an act destroys an object, its pointer must not be used again.
struct Scene {
    HookLog log; // outlives the world: destroying the world still logs
    engine::World world{7};
    Tree t;

    // The scope is the first local, so it closes last: switching the root off and the tweak both
    // happen while hooks are still held back. The hooks then run as Build returns, which is why a
    // tweak can install actions for OnCreate or OnEnable and still be in time.
    void Build(bool rootActive = true, const std::function<void(Tree&)>& tweak = {}) {
        engine::World::BuildScope scope(world);
        t.A = &world.CreateObject("A");
        t.a1 = &t.A->AddComponent<Recorder>(log, "a1");
        t.a2 = &t.A->AddComponent<Recorder>(log, "a2");
        t.B = &world.CreateObject("B", &t.A->transform());
        t.b = &t.B->AddComponent<Recorder>(log, "b");
        t.C = &world.CreateObject("C", &t.B->transform());
        t.c = &t.C->AddComponent<Recorder>(log, "c");
        t.D = &world.CreateObject("D", &t.A->transform());
        t.d = &t.D->AddComponent<Recorder>(log, "d");
        if (!rootActive) t.A->SetActive(false);
        if (tweak) tweak(t);
    }
    // The log restricted to the given hooks.
    HookLog Only(std::set<std::string> hooks) const {
        HookLog out;
        // Compares the part after the colon: in "a1:OnCreate" the colon is at 2, so the text from
        // 3 on, "OnCreate", is looked up. An entry without a colon is compared whole, since npos +
        // 1 wraps round to 0.
        for (const auto& line : log)
            if (hooks.count(line.substr(line.find(':') + 1))) out.push_back(line);
        return out;
    }
};

// Pairs the two hooks per component, so {"b", "c"} gives b:OnCreate, b:OnEnable, c:OnCreate,
// c:OnEnable. This states that a component is enabled before the next one is created, not that
// creation is a pass of its own.
HookLog CreateEnable(std::initializer_list<const char*> names) {
    HookLog out;
    for (const char* n : names) {
        out.push_back(std::string(n) + ":OnCreate");
        out.push_back(std::string(n) + ":OnEnable");
    }
    return out;
}
// The counterpart for hooks that run as a pass over many components: one hook, the names in the
// given order.
HookLog Each(std::initializer_list<const char*> names, const char* hook) {
    HookLog out;
    for (const char* n : names) out.push_back(std::string(n) + ":" + hook);
    return out;
}
HookLog Cat(std::initializer_list<HookLog> parts) {
    HookLog out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// One row of the ordering table. The act gets a fresh Scene in which nothing is built yet, so it
// has to call Build itself.
struct OrderCase {
    const char* name;
    std::function<void(Scene&)> act; // builds and acts; the log is whatever it produced
    HookLog expected;
    std::set<std::string> only = {}; // hooks compared; empty: all of them
};
// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

// The names in the order Build adds them, which is also the pre-order of the tree. The same list
// can therefore stand for the enable and disable walks, which follow the tree, and for the ticks,
// which follow creation.
const auto kAll = {"a1", "a2", "b", "c", "d"};

// The expected column covers what the log holds when the act returns. Acts that leave the log
// uncleared after Build also check the hooks of the build, or that there were none.
std::vector<OrderCase> OrderCases() {
    return {
        {"closing the build scope creates and enables pre-order, depth first",
         [](Scene& s) { s.Build(); }, CreateEnable(kAll)},
        {"an object built inactive runs no hook", [](Scene& s) { s.Build(false); }, {}},
        {"activating an inactive root creates and enables the whole tree",
         [](Scene& s) {
             s.Build(false);
             // Nothing was created while A was off, so this one call has to run both hooks for the
             // five components. The log is not cleared before it, so a hook that ran too early
             // would show up as well.
             s.t.A->SetActive(true);
         },
         CreateEnable(kAll)},
        {"deactivating the root disables the tree pre-order",
         [](Scene& s) {
             s.Build();
             s.log.clear();
             s.t.A->SetActive(false);
         },
         Each(kAll, "OnDisable")},
        {"reactivating enables again without a second creation",
         [](Scene& s) {
             s.Build();
             s.t.A->SetActive(false);
             // Clearing here drops the first creation and the disabling. A second OnCreate would
             // then stand out, as only OnEnable is expected.
             s.log.clear();
             s.t.A->SetActive(true);
         },
         Each(kAll, "OnEnable")},
        {"a child inactive by itself stays untouched when its parent activates",
         [](Scene& s) {
             // B is switched off by its own flag, not just through A. Activating A later must skip
             // B and also C, which is on by itself but sits below B.
             s.Build(false, [](Tree& t) { t.B->SetActive(false); });
             s.t.A->SetActive(true);
         },
         CreateEnable({"a1", "a2", "d"})},
        {"activating that child later creates its subtree",
         [](Scene& s) {
             s.Build(true, [](Tree& t) { t.B->SetActive(false); });
             s.log.clear();
             // A is already active, so B's own flag was the last thing holding back b and c. They
             // get OnCreate here for the first time.
             s.t.B->SetActive(true);
         },
         CreateEnable({"b", "c"})},
        {"a disabled component is created but not enabled",
         [](Scene& s) { s.Build(true, [](Tree& t) { t.a2->SetEnabled(false); }); },
         {"a1:OnCreate", "a1:OnEnable", "a2:OnCreate", "b:OnCreate", "b:OnEnable", "c:OnCreate", "c:OnEnable",
          "d:OnCreate", "d:OnEnable"}},
        {"enabling a component on an inactive object waits for the object",
         [](Scene& s) {
             s.Build(false, [](Tree& t) { t.a2->SetEnabled(false); });
             s.t.a2->SetEnabled(true);
             // A marker in time. A hook run by SetEnabled, while A is still inactive, would land
             // before "--" and fail the comparison.
             s.log.push_back("--");
             s.t.A->SetActive(true);
         },
         Cat({{"--"}, CreateEnable(kAll)})},
        {"moving an active object under an inactive one disables it",
         [](Scene& s) {
             s.Build();
             // Has no component and so logs nothing itself. It only supplies an inactive ancestor:
             // B keeps its own flag on, yet b and c lose their active state through the new
             // parent.
             auto& off = s.world.CreateObject("off");
             off.SetActive(false);
             s.log.clear();
             s.t.B->transform().SetParent(&off.transform());
         },
         Each({"b", "c"}, "OnDisable")},
        {"moving a never-active object under an active one creates it",
         [](Scene& s) {
             s.Build(false);
             // Makes B a root. Its own flag was on all along and only A held it back, so b and c
             // start now while a1, a2 and d stay silent.
             s.t.B->transform().SetParent(nullptr);
         },
         CreateEnable({"b", "c"})},
        {"end-of-frame destruction: every OnDisable, then every OnDestroy",
         [](Scene& s) {
             s.Build();
             s.world.Destroy(*s.t.A);
             // The marker carries a hook name so that it passes this row's filter. Standing first
             // in the expected log, it shows that Destroy only queued the object and that the
             // hooks came from Step.
             s.log.push_back("queued:OnDestroy");
             s.world.Step(0.0f);
         },
         Cat({{"queued:OnDestroy"}, Each(kAll, "OnDisable"), Each(kAll, "OnDestroy")}),
         {"OnDisable", "OnDestroy"}},
        {"a destroyed object that never was active gets no OnDestroy",
         [](Scene& s) {
             s.Build(false);
             // OnDisable and OnDestroy answer an earlier OnEnable and OnCreate. These components
             // had neither, so the log stays empty.
             s.world.DestroyImmediate(*s.t.A);
         },
         {}},
        {"destroying an active object with an inactive child: the child only loses its created components",
         [](Scene& s) {
             // C is off before the scope closes, so c is never created. Destroying B takes C
             // along, but only b has hooks to answer.
             s.Build(true, [](Tree& t) { t.C->SetActive(false); });
             s.log.clear();
             s.world.DestroyImmediate(*s.t.B);
         },
         {"b:OnDisable", "b:OnDestroy"}},
        {"destroying a single component: OnDisable then OnDestroy",
         [](Scene& s) {
             s.Build();
             s.log.clear();
             s.world.DestroyImmediate(*s.t.a1);
         },
         {"a1:OnDisable", "a1:OnDestroy"}},
        {"a component destroying itself while enabling does not hold back its neighbours",
         [](Scene& s) {
             s.Build(false);
             // The hook removes its own component while the activation is still walking A's
             // components. OnDisable and OnDestroy run at once, nested in OnEnable, and the walk
             // must still reach a2 and the objects below.
             s.t.a1->actions["OnEnable"] = [&s](Recorder& r) { s.world.DestroyImmediate(r); };
             s.t.A->SetActive(true);
         },
         Cat({{"a1:OnCreate", "a1:OnEnable", "a1:OnDisable", "a1:OnDestroy"}, CreateEnable({"a2", "b", "c", "d"})})},
        {"a component added to the root after its children are built still runs before them",
         [](Scene& s) { s.Build(true, [&s](Tree& t) { t.A->AddComponent<Recorder>(s.log, "a3"); }); },
         CreateEnable({"a1", "a2", "a3", "b", "c", "d"})},
        {"an object switched off and on by a later hook of the same flush ends enabled",
         [](Scene& s) {
             s.Build(true, [](Tree& t) {
                 // d comes last in the flush, so c is already enabled when this hook toggles C.
                 // The captured t is the Scene's own tree, which is still there when the hook runs
                 // after the tweak has returned.
                 t.d->actions["OnEnable"] = [&t](Recorder&) {
                     t.C->SetActive(false);
                     t.C->SetActive(true);
                 };
             });
             // Asks for the final state: c has to appear once among the OnDisable entries, which
             // shows that the toggle left it enabled and that it was not enabled twice.
             s.t.A->SetActive(false);
         },
         Cat({CreateEnable(kAll), {"c:OnDisable", "c:OnEnable"}, Each(kAll, "OnDisable")})},
        {"a hook of the flush building onto an object it already enabled enables the addition",
         [](Scene& s) {
             s.Build(true, [&s](Tree& t) {
                 t.d->actions["OnEnable"] = [&s, &t](Recorder&) {
                     // Opens a scope while the outer one is being flushed. C was passed by that
                     // flush already, so "late" would be missed if the flush only went on from
                     // where it stood.
                     engine::World::BuildScope inner(s.world);
                     t.C->AddComponent<Recorder>(s.log, "late");
                 };
             });
             // "late" is disabled between c and d although it was added last: this walk goes by
             // the tree, where it sits on C, and not by creation.
             s.t.A->SetActive(false);
         },
         Cat({CreateEnable(kAll), CreateEnable({"late"}), Each({"a1", "a2", "b", "c", "late", "d"}, "OnDisable")})},
        {"a component added from a hook outside a build starts at once",
         [](Scene& s) {
             s.Build();
             s.log.clear();
             s.t.a1->actions["OnDisable"] = [&s](Recorder& r) {
                 // No build scope is open and A is active, so both hooks of "late" run inside this
                 // call, nested in a1's OnDisable. That only a1 is being disabled makes no
                 // difference to its object.
                 r.gameObject().AddComponent<Recorder>(s.log, "late");
             };
             s.t.a1->SetEnabled(false);
         },
         {"a1:OnDisable", "late:OnCreate", "late:OnEnable"}},
        {"OnStart runs once, right before the first tick, then physics, frame and late ticks in creation order",
         [](Scene& s) {
             s.Build();
             s.log.clear();
             // A step of 0.02 is exactly one physics tick, so the passes are physics, frame, late.
             // OnStart has no pass of its own: it comes just ahead of each component's first tick,
             // here in the physics pass, and is absent from the second step.
             s.world.Step(0.02f);
             s.world.Step(0.02f);
         },
         Cat({{"a1:OnStart", "a1:OnPhysics", "a2:OnStart", "a2:OnPhysics", "b:OnStart", "b:OnPhysics", "c:OnStart",
               "c:OnPhysics", "d:OnStart", "d:OnPhysics"},
              Each(kAll, "OnFrame"), Each(kAll, "OnLateFrame"), Each(kAll, "OnPhysics"), Each(kAll, "OnFrame"),
              Each(kAll, "OnLateFrame")})},
        {"inactive components get no ticks and start when first active",
         [](Scene& s) {
             s.Build(true, [](Tree& t) { t.B->SetActive(false); });
             // a1, a2 and d start here while b and c are inactive. Their own OnStart must wait for
             // the next step, after B has been switched on.
             s.world.Step(0.0f);
             s.log.clear();
             s.t.B->SetActive(true);
             s.world.Step(0.0f);
         },
         Cat({CreateEnable({"b", "c"}), Each({"b", "c"}, "OnStart")}),
         {"OnCreate", "OnEnable", "OnStart"}},
        {"a component added during a tick pass ticks from the next pass",
         [](Scene& s) {
             s.Build();
             int frames = 0;
             // The counter is captured by copy and lives in the lambda, hence the mutable. Only
             // the first call adds "n"; without it the second frame would add another one.
             s.t.a1->actions["OnFrame"] = [&s, frames](Recorder& r) mutable {
                 if (frames++ == 0) r.gameObject().AddComponent<Recorder>(s.log, "n");
             };
             s.world.Step(0.0f);
             s.log.clear();
             // "n" starts in this frame, not in the late pass of the one before: a late pass does
             // not start a component. A step of zero has no physics tick, so OnStart comes ahead
             // of OnFrame.
             s.world.Step(0.0f);
         },
         Cat({{"a1:OnFrame", "a2:OnFrame", "b:OnFrame", "c:OnFrame", "d:OnFrame", "n:OnStart", "n:OnFrame"},
              Each({"a1", "a2", "b", "c", "d", "n"}, "OnLateFrame")})},
        {"quitting reaches live components only",
         [](Scene& s) {
             // D is off before the flush, so d was never enabled and must be missing from the quit
             // calls as well.
             s.Build(true, [](Tree& t) { t.D->SetActive(false); });
             s.log.clear();
             s.world.Quit();
         },
         Each({"a1", "a2", "b", "c"}, "OnApplicationQuit")},
    };
}

class LifecycleOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(LifecycleOrder, HookSequence) {
    Scene s;
    GetParam().act(s);
    // The filter serves rows where other hooks, such as the ticks of a step, are bound to run but
    // are not what the row is about. ElementsAreArray also compares the length, so an extra entry
    // fails just like a missing one.
    HookLog got = GetParam().only.empty() ? s.log : s.Only(GetParam().only);
    EXPECT_THAT(got, ElementsAreArray(GetParam().expected)) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cases, LifecycleOrder, ::testing::ValuesIn(OrderCases()), testnames::ByName());

// Checks that Instantiate holds back the hooks until the builder has returned. The builder sets
// the OnCreate action only after AddComponent, so the action would come too late if creation ran
// inside that call.
TEST(Lifecycle, TemplateWiringIsDoneBeforeCreation) {
    HookLog log;
    engine::World world;
    int seenTarget = -1;
    engine::ObjectTemplate tpl{"Unit", [&](engine::GameObject& root) {
                                   auto& r = root.AddComponent<Recorder>(log, "r");
                                   r.actions["OnCreate"] = [&](Recorder&) { seenTarget = 42; };
                                   EXPECT_THAT(log, IsEmpty()) << "creation must wait for the builder";
                                   world.CreateObject("Child", &root.transform()).AddComponent<Recorder>(log, "child");
                               }};
    auto& parent = world.CreateObject("Parent");
    parent.transform().SetPosition({1, 0, 0});
    // The position is meant in world space: with the parent at x = 1, asking for 5 has to leave a
    // local x of 4. The quaternion is the identity, with w first.
    engine::GameObject& made = tpl.Instantiate(world, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0), &parent.transform());
    EXPECT_EQ(seenTarget, 42);
    EXPECT_THAT(log, ElementsAre("r:OnCreate", "r:OnEnable", "child:OnCreate", "child:OnEnable"));
    EXPECT_EQ(made.transform().parent(), &parent.transform());
    EXPECT_NEAR(made.transform().position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(made.transform().localPosition().x, 4.0f, 1e-5f);
}

TEST(Lifecycle, TemplateUnderInactiveParentWaits) {
    HookLog log;
    engine::World world;
    engine::ObjectTemplate tpl{"T", [&](engine::GameObject& root) { root.AddComponent<Recorder>(log, "t"); }};
    auto& parent = world.CreateObject("Parent");
    parent.SetActive(false);
    // Instantiate returns an object that is complete but has run no hook, because its parent is
    // inactive. Switching the parent on delivers the hooks that were held back.
    tpl.Instantiate(world, &parent.transform());
    EXPECT_THAT(log, IsEmpty());
    parent.SetActive(true);
    EXPECT_THAT(log, ElementsAre("t:OnCreate", "t:OnEnable"));
}

TEST(Lifecycle, NestedBuildScopesFlushOnceAtTheOutermost) {
    HookLog log;
    engine::World world;
    {
        engine::World::BuildScope outer(world);
        {
            engine::World::BuildScope inner(world);
            world.CreateObject("X").AddComponent<Recorder>(log, "x");
        }
        // The inner scope has closed, but closing it must not flush while the outer one is open.
        // Only the end of the outermost scope runs the hooks and makes building() false.
        EXPECT_THAT(log, IsEmpty());
        EXPECT_TRUE(world.building());
    }
    EXPECT_FALSE(world.building());
    EXPECT_THAT(log, ElementsAre("x:OnCreate", "x:OnEnable"));
}

TEST(Lifecycle, HooksRunWhileTheObjectStillHasItsParent) {
    HookLog log;
    engine::World world;
    auto& parent = world.CreateObject("Parent");
    auto& child = world.CreateObject("Child", &parent.transform());
    auto& r = child.AddComponent<Recorder>(log, "r");
    std::vector<const engine::Transform*> parents;
    // Both hooks note the parent they see. The child may be unlinked only after OnDestroy has
    // returned, while the count of zero at the end shows that the link is gone afterwards.
    r.actions["OnDisable"] = [&](Recorder& self) { parents.push_back(self.transform().parent()); };
    r.actions["OnDestroy"] = [&](Recorder& self) { parents.push_back(self.transform().parent()); };
    world.DestroyImmediate(child);
    EXPECT_THAT(parents, ElementsAre(&parent.transform(), &parent.transform()));
    EXPECT_EQ(parent.transform().childCount(), 0u);
}

// Lets a dying object's OnDestroy try to add a component, add a child and switch the object on
// again. The component must never run a hook, the new child must live on as a root, and the
// toggling must not bring r back.
TEST(Lifecycle, DestroyHooksCanNotReviveOrGrowTheDyingObject) {
    HookLog log;
    engine::World world;
    engine::LogCapture capture;
    auto& obj = world.CreateObject("Obj");
    auto& r = obj.AddComponent<Recorder>(log, "r");
    r.actions["OnDestroy"] = [&](Recorder& self) {
        self.gameObject().AddComponent<Recorder>(log, "added");
        world.CreateObject("orphan", &self.transform()).AddComponent<Recorder>(log, "orphan");
        self.gameObject().SetActive(false);
        self.gameObject().SetActive(true);
    };
    // Uses up r's OnCreate, OnEnable and OnStart, so the log of the next step holds only ticks and
    // the destruction.
    world.Step(0.0f);
    log.clear();
    world.Destroy(obj);
    world.Step(0.0f);
    // "added" does not appear at all. "orphan" is created and enabled during the destruction at
    // the end of the frame, too late for a tick in it, so its OnStart waits for the next step.
    EXPECT_THAT(log, ElementsAre("r:OnFrame", "r:OnLateFrame", "r:OnDisable", "r:OnDestroy", "orphan:OnCreate",
                                 "orphan:OnEnable"));
    log.clear();
    world.Step(0.0f); // the object is freed by now; nothing may still point at it
    EXPECT_THAT(log, ElementsAre("orphan:OnStart", "orphan:OnFrame", "orphan:OnLateFrame"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "'Obj' while it is being destroyed"));
    // The one root left is the orphan: it was created with the dying object as its parent but did
    // not go down with it.
    EXPECT_EQ(world.Roots().size(), 1u);
}

TEST(Lifecycle, DestroyTakesEffectAtEndOfFrameAndExpiresWeakRefs) {
    HookLog log;
    engine::World world;
    auto& parent = world.CreateObject("Parent");
    auto& child = world.CreateObject("Child", &parent.transform());
    auto& r = child.AddComponent<Recorder>(log, "r");
    engine::WeakRef<engine::GameObject> parentRef(&parent);
    engine::WeakRef<engine::GameObject> childRef(&child);
    engine::WeakRef<engine::Component> compRef(&r);

    // Only the parent is queued. The child and its component must go in the same step, and despite
    // the second call r gets OnDisable and OnDestroy once.
    world.Destroy(parent);
    world.Destroy(parent); // twice is harmless
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(parent.destroyPending());
    // Until the end of the frame the object still ticks.
    world.Step(0.02f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(compRef);
    EXPECT_THAT(log, ElementsAre("r:OnCreate", "r:OnEnable", "r:OnStart", "r:OnPhysics", "r:OnFrame", "r:OnLateFrame",
                                 "r:OnDisable", "r:OnDestroy"));
    EXPECT_EQ(world.objectCount(), 0u);
    EXPECT_TRUE(world.Roots().empty());
}

TEST(Lifecycle, DestroyedComponentIsNoLongerFound) {
    HookLog log;
    engine::World world;
    auto& obj = world.CreateObject("Obj");
    auto& r = obj.AddComponent<Recorder>(log, "r");
    world.Destroy(r);
    EXPECT_EQ(obj.GetComponent<Recorder>(), &r) << "still there until the end of the frame";
    world.Step(0.0f);
    EXPECT_EQ(obj.GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(obj.components().empty());
}

TEST(Lifecycle, OnStartOnceAcrossDisableAndEnable) {
    HookLog log;
    engine::World world;
    auto& obj = world.CreateObject("Obj");
    auto& r = obj.AddComponent<Recorder>(log, "r");
    world.Step(0.0f);
    r.SetEnabled(false);
    world.Step(0.0f);
    r.SetEnabled(true);
    world.Step(0.0f);
    // Of the three steps the middle one finds r disabled: two frames are ticked, but enabling it
    // again does not count as a new start.
    EXPECT_EQ(std::count(log.begin(), log.end(), "r:OnStart"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "r:OnFrame"), 2);
}

// Physics ticks are due every fixed 0.02 s of accumulated frame time.
struct StepCase {
    std::vector<float> frames;
    // Running totals, one for each frame. With frames 0.05 and 0.01 the first gives two ticks and
    // leaves 0.01 over; the second fills that up to 0.02 for a third tick, hence {2, 3}.
    std::vector<int> physicsAfterEach;
};
inline std::string CaseName(const StepCase& c) { return "frames_" + testnames::Join(c.frames); }

class LifecycleSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(LifecycleSteps, PhysicsTicksFollowTheAccumulatedTime) {
    engine::World world;
    std::vector<int> counts;
    for (float f : GetParam().frames) {
        world.Step(f);
        counts.push_back(static_cast<int>(world.time().physicsTickCount));
    }
    EXPECT_THAT(counts, ElementsAreArray(GetParam().physicsAfterEach));
}

// A zero or negative frame adds no time, hence {0, 0}. With the cap, a frame of 5 s counts as a
// third of a second: 0.333 / 0.02 is 16.67, so 16 whole ticks are run.
INSTANTIATE_TEST_SUITE_P(Cases, LifecycleSteps,
                         ::testing::Values(StepCase{{0.02f, 0.02f}, {1, 2}}, StepCase{{0.01f, 0.01f, 0.01f}, {0, 1, 1}},
                                           StepCase{{0.05f, 0.01f}, {2, 3}}, StepCase{{0.0f, -1.0f}, {0, 0}},
                                           // Long frames are capped (a third of a second) rather than replayed.
                                           StepCase{{5.0f}, {16}}), testnames::ByName());

// Notes the time values that a component sees from inside its own ticks. Both hooks append to
// inPhysics, so that list also shows the order of the passes.
class TimeProbe : public engine::Component {
public:
    std::vector<float> physicsDeltas;
    std::vector<float> frameDeltas;
    std::vector<bool> inPhysics;

protected:
    void OnPhysics() override {
        physicsDeltas.push_back(time().deltaTime);
        inPhysics.push_back(time().inPhysicsTick);
    }
    void OnFrame() override {
        frameDeltas.push_back(time().deltaTime);
        inPhysics.push_back(time().inPhysicsTick);
    }
};

TEST(Lifecycle, DeltaTimeIsTheFixedStepInsidePhysicsTicks) {
    engine::World world;
    auto& probe = world.CreateObject("Probe").AddComponent<TimeProbe>();
    // 0.045 holds two steps of 0.02 with 0.005 left over, so two physics ticks run before the one
    // frame tick.
    world.Step(0.045f);
    EXPECT_THAT(probe.physicsDeltas, ElementsAre(0.02f, 0.02f));
    EXPECT_THAT(probe.frameDeltas, ElementsAre(0.045f));
    EXPECT_THAT(probe.inPhysics, ElementsAre(true, true, false));
    // The physics ticks see the fixed step as deltaTime, so the frame's own value has to be back
    // in place once they are over.
    EXPECT_FLOAT_EQ(world.time().deltaTime, 0.045f);
    EXPECT_NEAR(world.time().time, 0.045, 1e-6);
}

class SceneLoading : public ::testing::Test {
protected:
    // Registering only stores the builders under their names. They capture the fixture and write
    // to its log when a load runs them.
    void SetUp() override {
        world.RegisterScene("First", [this](engine::World& w) {
            w.CreateObject("first").AddComponent<Recorder>(log, "first");
        });
        world.RegisterScene("Second", [this](engine::World& w) {
            w.CreateObject("second").AddComponent<Recorder>(log, "second");
        });
    }
    HookLog log;
    engine::World world;
};

TEST_F(SceneLoading, LoadReplacesTheSceneAtTheEndOfTheFrame) {
    world.LoadSceneNow("First");
    // Created outside the scene builders while "First" is the current scene. It would go with that
    // scene on the next load if its child were not marked below.
    auto& keeper = world.CreateObject("keeper");
    auto& kept = world.CreateObject("keptChild", &keeper.transform());
    world.DontDestroyOnLoad(kept); // marks its root
    engine::WeakRef<engine::GameObject> keeperRef(&keeper);
    log.clear();

    // Only queues the change. "First" still gets a full frame, then its objects are destroyed, and
    // only after that does the builder of "Second" run.
    world.LoadScene("Second");
    EXPECT_EQ(world.currentScene(), "First");
    world.Step(0.0f);
    EXPECT_EQ(world.currentScene(), "Second");
    EXPECT_EQ(world.sceneLoadCount(), 2);
    EXPECT_THAT(log, ElementsAre("first:OnStart", "first:OnFrame", "first:OnLateFrame", "first:OnDisable",
                                 "first:OnDestroy", "second:OnCreate", "second:OnEnable"));
    EXPECT_TRUE(keeperRef);
    EXPECT_EQ(keeper.transform().childCount(), 1u);
    ASSERT_EQ(world.Roots().size(), 2u);
    // The kept root stays ahead of the new scene's object. The child count above shows that the
    // marked child stayed attached too.
    EXPECT_EQ(world.Roots()[0]->gameObject().name(), "keeper");
}

TEST_F(SceneLoading, UnknownSceneIsLoggedAndTheCurrentOneStays) {
    engine::LogCapture capture;
    world.LoadSceneNow("First");
    world.LoadScene("Nowhere");
    world.Step(0.0f);
    EXPECT_EQ(world.currentScene(), "First");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "no scene named 'Nowhere'"));
    // The object of "First" is still there, so the name must be looked up before anything of the
    // current scene is torn down.
    EXPECT_EQ(world.objectCount(), 1u);
}

} // namespace

namespace {

// Ticks switched off take a component out of every tick list without disabling it; switched on, it
// ticks again in its creation place.
TEST(TickSwitch, OffStopsTicksButNotTheComponentAndOnRestoresTheOrder) {
    Scene s;
    s.Build();
    s.world.Step(0.02f);
    s.t.b->SetTicking(false);
    s.t.d->SetTicking(false);
    s.log.clear();
    s.world.Step(0.02f);
    s.world.Step(0.02f); // the lists are pruned at the end of the first of these frames
    EXPECT_THAT(s.Only({"OnFrame"}), ElementsAre("a1:OnFrame", "a2:OnFrame", "c:OnFrame", "a1:OnFrame", "a2:OnFrame",
                                                 "c:OnFrame"));
    EXPECT_THAT(s.Only({"OnDisable", "OnEnable"}), IsEmpty());
    EXPECT_TRUE(s.t.b->enabled());
    EXPECT_TRUE(s.t.b->isActiveAndEnabled());

    // Switched on in reverse order, d before b, so an order that merely followed the calls would
    // fail. The lists have to come out in creation order.
    s.t.d->SetTicking(true);
    s.t.b->SetTicking(true);
    s.log.clear();
    s.world.Step(0.02f);
    EXPECT_THAT(s.Only({"OnPhysics"}), ElementsAre("a1:OnPhysics", "a2:OnPhysics", "b:OnPhysics", "c:OnPhysics",
                                                   "d:OnPhysics"));
    EXPECT_THAT(s.Only({"OnLateFrame"}), ElementsAre("a1:OnLateFrame", "a2:OnLateFrame", "b:OnLateFrame",
                                                     "c:OnLateFrame", "d:OnLateFrame"));
}

// Switching another component on during a pass neither repeats nor skips anyone in it: the woken one
// joins from the next pass, in its place.
TEST(TickSwitch, WakingDuringAPassJoinsFromTheNextPass) {
    Scene s;
    s.Build();
    s.world.Step(0.02f);
    // a1 has started by now, which the test relies on: a late pass starts nobody, so a1 could not
    // appear in the late pass below if it had never ticked.
    s.t.a1->SetTicking(false);
    s.world.Step(0.02f); // pruned
    s.t.c->actions["OnFrame"] = [&s](Recorder&) { s.t.a1->SetTicking(true); };
    s.log.clear();
    s.world.Step(0.02f);
    EXPECT_THAT(s.Only({"OnFrame"}), ElementsAre("a2:OnFrame", "b:OnFrame", "c:OnFrame", "d:OnFrame"));
    EXPECT_THAT(s.Only({"OnLateFrame"}), ElementsAre("a1:OnLateFrame", "a2:OnLateFrame", "b:OnLateFrame",
                                                     "c:OnLateFrame", "d:OnLateFrame"));
}

// A disabled component leaves the tick lists; enabled again it ticks in its creation place, within
// the running pass when it comes after the one that enabled it, from the next pass when before.
TEST(TickSwitch, EnabledAgainTicksInItsPlaceAsIfItHadNeverLeft) {
    struct Case {
        const char* name;
        // A pointer to member, since every case builds its own Scene and the component exists only
        // after Build. It is resolved with s.t.*c.woken.
        Recorder* Tree::*woken;
        std::vector<std::string> sameFrame;
    };
    const Case cases[] = {
        {"after the waker", &Tree::d, {"a1:OnFrame", "a2:OnFrame", "b:OnFrame", "c:OnFrame", "d:OnFrame"}},
        {"before the waker", &Tree::b, {"a1:OnFrame", "a2:OnFrame", "c:OnFrame", "d:OnFrame"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        s.Build();
        Recorder* woken = s.t.*c.woken;
        s.world.Step(0.02f);
        woken->SetEnabled(false);
        s.world.Step(0.02f);
        s.world.Step(0.02f); // out of the lists
        bool once = true;
        // c is the waker. d comes after it in the pass and still gets this frame; b has been
        // passed already, so it first ticks in the late pass. The flag limits the call to one,
        // because the hook also runs in the step after.
        s.t.c->actions["OnFrame"] = [&](Recorder&) {
            if (once) woken->SetEnabled(true);
            once = false;
        };
        s.log.clear();
        s.world.Step(0.02f);
        std::vector<std::string> frames = s.Only({"OnFrame"});
        EXPECT_EQ(frames, c.sameFrame);
        EXPECT_THAT(s.Only({"OnLateFrame"}), ElementsAre("a1:OnLateFrame", "a2:OnLateFrame", "b:OnLateFrame",
                                                         "c:OnLateFrame", "d:OnLateFrame"));
        s.log.clear();
        // A further full frame finds anyone who was put in the lists twice or lost once the pass
        // in progress was over.
        s.world.Step(0.02f);
        EXPECT_THAT(s.Only({"OnPhysics"}), ElementsAre("a1:OnPhysics", "a2:OnPhysics", "b:OnPhysics", "c:OnPhysics",
                                                       "d:OnPhysics"));
        EXPECT_THAT(s.Only({"OnFrame"}), ElementsAre("a1:OnFrame", "a2:OnFrame", "b:OnFrame", "c:OnFrame", "d:OnFrame"));
    }
}

// Switched off before its first tick, a component starts when it is switched on.
TEST(TickSwitch, OffBeforeTheFirstTickDelaysTheStart) {
    Scene s;
    // Switching the ticks off does not touch creation: b still gets OnCreate and OnEnable from the
    // build. Only OnStart is put off, as it is tied to the first tick.
    s.Build(true, [](Tree& t) { t.b->SetTicking(false); });
    s.world.Step(0.02f);
    s.world.Step(0.02f);
    EXPECT_FALSE(s.t.b->started());
    EXPECT_THAT(s.Only({"OnCreate", "OnEnable"}), ::testing::Contains("b:OnEnable"));
    s.t.b->SetTicking(true);
    s.log.clear();
    s.world.Step(0.02f);
    EXPECT_TRUE(s.t.b->started());
    EXPECT_THAT(s.Only({"OnStart", "OnPhysics"}), ::testing::Contains("b:OnStart"));
}

} // namespace

namespace {

// X (x1, x2) -> Z (z); W (w); Y (y), created so that the tick order is x1, w, x2, y, z. W's component
// switches X on during the frame pass; x1's enable hook switches Y on (a walk inside the walk).
struct Wakers {
    HookLog log;
    engine::World world{7};
    engine::GameObject* X = nullptr;
    engine::GameObject* Y = nullptr;
    Recorder* x1 = nullptr;
    Recorder* w = nullptr;

    // With startOff, X and Y go inactive before the scope closes, so their components are not even
    // created; w alone runs from the start.
    void Build(bool startOff) {
        engine::World::BuildScope scope(world);
        X = &world.CreateObject("X");
        x1 = &X->AddComponent<Recorder>(log, "x1");
        w = &world.CreateObject("W").AddComponent<Recorder>(log, "w");
        // Added only after W, so that X has components on both sides of w in the tick order. A
        // walk over the tree meets x1, x2, z and, through x1's hook, y before x2, which is not the
        // order of the ticks.
        X->AddComponent<Recorder>(log, "x2");
        Y = &world.CreateObject("Y");
        Y->AddComponent<Recorder>(log, "y");
        world.CreateObject("Z", &X->transform()).AddComponent<Recorder>(log, "z");
        if (startOff) {
            X->SetActive(false);
            Y->SetActive(false);
        }
    }
    HookLog Only(std::set<std::string> hooks) const {
        HookLog out;
        for (const auto& line : log)
            if (hooks.count(line.substr(line.find(':') + 1))) out.push_back(line);
        return out;
    }
};

// Everything a walk switches on (its hooks' walks included) joins the tick lists at once, each in
// its creation place: within the running pass when after the component that switched it on, from the
// next pass when before, started or not.
TEST(TickSwitch, ASubtreeSwitchedOnDuringAPassTicksInItsPlaces) {
    struct Case {
        const char* name;
        bool startOff;
        const char* wakingHook;
        std::vector<std::string> sameFrame;
        bool x1Late; // x1 has started by the late pass
    };
    const Case cases[] = {
        {"ticked before, woken in the frame pass", false, "OnFrame",
         {"x2:OnFrame", "y:OnFrame", "z:OnFrame"}, true},
        {"never ticked, woken in the frame pass", true, "OnFrame",
         {"x2:OnStart", "x2:OnFrame", "y:OnStart", "y:OnFrame", "z:OnStart", "z:OnFrame"}, false},
        {"ticked before, woken in the physics pass", false, "OnPhysics",
         {"x2:OnPhysics", "y:OnPhysics", "z:OnPhysics", "x1:OnFrame", "w:OnFrame", "x2:OnFrame", "y:OnFrame",
          "z:OnFrame"}, true},
        {"never ticked, woken in the physics pass", true, "OnPhysics",
         {"x2:OnStart", "x2:OnPhysics", "y:OnStart", "y:OnPhysics", "z:OnStart", "z:OnPhysics", "x1:OnStart",
          "x1:OnFrame", "w:OnFrame", "x2:OnFrame", "y:OnFrame", "z:OnFrame"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wakers s;
        s.Build(c.startOff);
        s.world.Step(0.02f);
        // Either way X and Y are inactive from here on. The difference is whether their components
        // have started, which decides if OnStart shows up again.
        if (!c.startOff) {
            s.X->SetActive(false);
            s.Y->SetActive(false);
        }
        s.world.Step(0.02f);
        s.world.Step(0.02f); // out of the lists
        bool wake = true;
        bool nested = true;
        // Runs within the walk that SetActive starts on X, so Y's own walk begins and ends before
        // x2 is reached. The components of both walks must still be sorted into their creation
        // places.
        s.x1->actions["OnEnable"] = [&](Recorder&) {
            if (nested) s.Y->SetActive(true);
            nested = false;
        };
        s.w->actions[c.wakingHook] = [&](Recorder&) {
            if (wake) s.X->SetActive(true);
            wake = false;
        };
        s.log.clear();
        s.world.Step(0.02f);
        // What ticks after the waking call, in this frame.
        const std::string waking = std::string("w:") + c.wakingHook;
        HookLog ticks;
        bool seen = false;
        for (const auto& line : s.Only({"OnStart", "OnPhysics", "OnFrame"})) {
            if (seen) ticks.push_back(line);
            // Set after the push above, so the waking entry itself is left out. For "w:OnFrame"
            // the first entry kept is the one that follows it, such as x2:OnFrame.
            seen = seen || line == waking;
        }
        EXPECT_EQ(ticks, c.sameFrame);
        HookLog late = {"w:OnLateFrame", "x2:OnLateFrame", "y:OnLateFrame", "z:OnLateFrame"};
        // x1 comes before w and misses the pass it is woken in. If it never ticked and that was
        // the frame pass, it is still not started when the late pass comes and is left out. Woken
        // in the physics pass, it starts in the frame pass and is there in time.
        if (c.x1Late) late.insert(late.begin(), "x1:OnLateFrame");
        EXPECT_EQ(s.Only({"OnLateFrame"}), late);
        s.log.clear();
        s.world.Step(0.02f);
        EXPECT_THAT(s.Only({"OnPhysics"}),
                    ElementsAre("x1:OnPhysics", "w:OnPhysics", "x2:OnPhysics", "y:OnPhysics", "z:OnPhysics"));
        EXPECT_THAT(s.Only({"OnFrame"}), ElementsAre("x1:OnFrame", "w:OnFrame", "x2:OnFrame", "y:OnFrame", "z:OnFrame"));
    }
}

// Many components switched on in one walk, some of them off on their own: the lists stay in creation
// order, with nobody twice.
TEST(TickSwitch, AWideSubtreeSwitchedOnKeepsTheTickOrder) {
    HookLog log;
    engine::World world{7};
    engine::GameObject& root = world.CreateObject("root");
    std::vector<Recorder*> all;
    for (int i = 0; i < 40; ++i) {
        // Every third object is a root of its own and keeps ticking when "root" goes off. The
        // entries that leave and return are thus spread between others that stay in the lists.
        engine::GameObject& child = world.CreateObject("c" + std::to_string(i), i % 3 == 0 ? nullptr : &root.transform());
        all.push_back(&child.AddComponent<Recorder>(log, "r" + std::to_string(i)));
    }
    world.Step(0.02f);
    root.SetActive(false);
    for (int i = 0; i < 40; i += 5) all[static_cast<std::size_t>(i)]->SetEnabled(false);
    world.Step(0.02f);
    world.Step(0.02f);
    // Two ways back are mixed. r0, r15 and r30 sit on objects of their own and return with this
    // call; r5, r10, r20, r25 and r35 are below the inactive root and return only in its walk.
    for (int i = 0; i < 40; i += 5) all[static_cast<std::size_t>(i)]->SetEnabled(true);
    root.SetActive(true);
    log.clear();
    world.Step(0.02f);
    HookLog expected;
    for (int i = 0; i < 40; ++i) expected.push_back("r" + std::to_string(i) + ":OnFrame");
    HookLog frames;
    // ":OnFrame" has 8 characters, so "r12:OnFrame" is kept. The size check keeps the start
    // position from wrapping below zero on a short entry. ":OnLateFrame" does not match, as its
    // last 8 characters are "ateFrame".
    for (const auto& line : log)
        if (line.size() > 8 && line.compare(line.size() - 8, 8, ":OnFrame") == 0) frames.push_back(line);
    EXPECT_EQ(frames, expected);
}

} // namespace

namespace {

// Woken in place, a component that switched its ticks off ticks as if it had ticked idle all along:
// within the running pass when it comes after the waker, from the next pass when before, and only
// once it is enabled when it is off.
TEST(TickSwitch, WakingInPlaceTicksAsIfItHadNeverLeft) {
    struct Case {
        const char* name;
        Recorder* Tree::*woken;
        bool disabled;
        std::vector<std::string> sameFrame;
    };
    const Case cases[] = {
        {"after the waker", &Tree::d, false, {"a1:OnFrame", "a2:OnFrame", "b:OnFrame", "c:OnFrame", "d:OnFrame"}},
        {"before the waker", &Tree::b, false, {"a1:OnFrame", "a2:OnFrame", "c:OnFrame", "d:OnFrame"}},
        {"disabled", &Tree::d, true, {"a1:OnFrame", "a2:OnFrame", "b:OnFrame", "c:OnFrame"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        s.Build();
        Recorder* woken = s.t.*c.woken;
        s.world.Step(0.02f);
        woken->SetTicking(false);
        // In this case two things keep the component from ticking, and WakeInPlace lifts only one
        // of them. It must stay silent until SetEnabled lifts the other.
        if (c.disabled) woken->SetEnabled(false);
        s.world.Step(0.02f);
        s.world.Step(0.02f); // out of the lists
        bool once = true;
        s.t.c->actions["OnFrame"] = [&](Recorder&) {
            if (once) woken->WakeInPlace();
            once = false;
        };
        s.log.clear();
        s.world.Step(0.02f);
        // Holds for the disabled case too: the ticks are switched on again even though none can
        // run yet.
        EXPECT_TRUE(woken->ticking());
        EXPECT_EQ(s.Only({"OnFrame"}), c.sameFrame);
        if (c.disabled) woken->SetEnabled(true);
        s.log.clear();
        s.world.Step(0.02f);
        EXPECT_THAT(s.Only({"OnFrame"}), ElementsAre("a1:OnFrame", "a2:OnFrame", "b:OnFrame", "c:OnFrame", "d:OnFrame"));
        EXPECT_THAT(s.Only({"OnLateFrame"}), ElementsAre("a1:OnLateFrame", "a2:OnLateFrame", "b:OnLateFrame",
                                                         "c:OnLateFrame", "d:OnLateFrame"));
    }
}

} // namespace

namespace {

// A component destroyed by a hook later in the walk that switched it on (after it was enabled and
// collected for the tick lists) never ticks, and nothing points at it once it is freed at the end of
// the frame (the address sanitizer run checks the latter).
TEST(TickSwitch, DestroyedLaterInTheWalkThatSwitchedItOnNeverTicks) {
    Wakers s;
    s.Build(false);
    s.world.Step(0.02f);
    s.X->SetActive(false);
    s.world.Step(0.02f);
    s.world.Step(0.02f); // out of the lists
    // Wakers keeps no pointers to x2 and z, so they are taken from the tree by their place in
    // Build: x2 is the second component of X, z the only one on its first child. at() throws if
    // that layout changes.
    auto* x2 = dynamic_cast<Recorder*>(s.X->components().at(1).get());
    auto* z = dynamic_cast<Recorder*>(s.X->transform().children().at(0)->gameObject().components().at(0).get());
    ASSERT_TRUE(x2 != nullptr && z != nullptr);
    // The walk over X enables x1, x2, z in that order, so x2 has been enabled by the time z
    // destroys it. The pointer dangles after this frame, but the hook does not run again, as z is
    // not enabled a second time.
    z->actions["OnEnable"] = [&](Recorder&) { s.world.DestroyImmediate(*x2); };
    s.w->actions["OnFrame"] = [&](Recorder&) { s.X->SetActive(true); };
    s.log.clear();
    s.world.Step(0.02f);
    s.w->actions.erase("OnFrame");
    s.world.Step(0.02f);
    HookLog x2Hooks;
    // rfind with position 0 tests for the prefix "x2:". No OnCreate is expected, as x2 was created
    // before the log was cleared, and no tick may stand between its hooks.
    for (const auto& line : s.log)
        if (line.rfind("x2:", 0) == 0) x2Hooks.push_back(line);
    EXPECT_THAT(x2Hooks, ElementsAre("x2:OnEnable", "x2:OnDisable", "x2:OnDestroy"));
    // The first three entries are the waking frame: x1 comes before w and misses it, while y was
    // never switched off here. The other four are the next frame, with x1 back in front and x2
    // gone.
    EXPECT_THAT(s.Only({"OnFrame"}), ElementsAre("w:OnFrame", "y:OnFrame", "z:OnFrame", "x1:OnFrame", "w:OnFrame",
                                                 "y:OnFrame", "z:OnFrame"));
}

} // namespace
