#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RequiredRefs.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {

// Counts its ticks; `partner` is required.
class Needy : public engine::Component {
public:
    int* partner = nullptr;
    int frames = 0;
    int enables = 0;

protected:
    void OnCreate() override { engine::CheckRequired(*this, "Needy", {{"partner", partner}}); }
    void OnEnable() override { ++enables; }
    void OnFrame() override { ++frames; }
};

Needy& Make(engine::World& world, int* partner) {
    engine::World::BuildScope scope(world);
    auto& needy = world.CreateObject("needy").AddComponent<Needy>();
    needy.partner = partner;
    return needy;
}

// A mis-wired component is named once, never ticks, and cannot be switched back on by whoever holds it;
// a fully wired one runs as usual.
TEST(RequiredRefs, AMissingFieldIsNamedAndKeepsTheComponentOffForGood) {
    engine::World world;
    engine::LogCapture log;
    Needy& missing = Make(world, nullptr);
    int partner = 0;
    Needy& wired = Make(world, &partner);
    world.Step(0.016f);
    missing.SetEnabled(true);
    world.Step(0.016f);

    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Needy on 'needy': required field 'partner' is not set; switched off"));
    EXPECT_FALSE(missing.wired());
    EXPECT_FALSE(missing.enabled());
    EXPECT_EQ(missing.enables, 0);
    EXPECT_EQ(missing.frames, 0);

    EXPECT_TRUE(wired.wired());
    EXPECT_EQ(wired.enables, 1);
    EXPECT_EQ(wired.frames, 2);
}

} // namespace
