/*
 * Checks two components that turn engine moments and plain calls into callbacks. MonoEventsCaller
 * is taken through a whole life and its callbacks write to one log, so their order is tested as
 * well as their number; unset callbacks must be skipped throughout.
 */
#include "game/core/MonoEvent.h"
#include "game/core/MonoEventsCaller.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

TEST(MonoEventsCaller, RaisesAtEachPointOfItsLife) {
    std::vector<std::string> log;
    engine::World world;
    engine::GameObject* obj = nullptr;
    {
        // The callbacks are assigned before the scope closes; otherwise awake and enable would
        // already have passed unheard.
        engine::World::BuildScope scope(world);
        obj = &world.CreateObject("Caller");
        auto& c = obj->AddComponent<Talvik::MonoEventsCaller>();
        c.onAwake = [&] { log.push_back("awake"); };
        c.onEnable = [&] { log.push_back("enable"); };
        c.onStart = [&] { log.push_back("start"); };
        c.onUpdate = [&] { log.push_back("update"); };
        c.onApplicationQuit = [&] { log.push_back("quit"); };
        c.onDestroy = [&] { log.push_back("destroy"); };
    }
    world.Step(0.02f);
    obj->SetActive(false);
    obj->SetActive(true);
    world.Step(0.02f);
    world.Quit();
    // Destruction waits for the end of the next frame, so one more update is logged before
    // "destroy".
    world.Destroy(*obj);
    world.Step(0.02f);
    EXPECT_THAT(log, ElementsAre("awake", "enable", "start", "update", "enable", "update", "quit", "update", "destroy"));
}

TEST(MonoEventsCaller, UnsetEventsAreSkipped) {
    engine::World world;
    auto& obj = world.CreateObject("Caller");
    obj.AddComponent<Talvik::MonoEventsCaller>();
    world.Step(0.02f);
    world.Quit();
    world.DestroyImmediate(obj);
    SUCCEED();
}

TEST(MonoEvent, CallEventRaisesItsCallbackWhenSet) {
    engine::World world;
    auto& e = world.CreateObject("E").AddComponent<Talvik::MonoEvent>();
    // Nothing is set yet, so this call is skipped and the final count is 2, not 3.
    e.CallEvent();
    int n = 0;
    e.callback = [&] { ++n; };
    e.CallEvent();
    e.CallEvent();
    EXPECT_EQ(n, 2);
}

} // namespace
