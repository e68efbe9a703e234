#include "ProfileTestSupport.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/pickups/PowerupsController.h"
#include "game/pickups/PowerupsSettings.h"

#include <gtest/gtest.h>

using namespace Talvik;
using Talvik::PondRush::PowerupType;

namespace {

// A unit with only a powerups controller; boosters last 3 s by the table.
class ApplyLevelupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings.powerups = {{1, PowerupType::Speed, 2.0f, 3.0f}, {2, PowerupType::Magnet, 1.0f, 3.0f}};
        powerups = &unit.AddComponent<PondRush::PowerupsController>();
        powerups->settings = &settings;
    }
    // Collects booster `id` once the previous one has run out, and returns how long it runs.
    float Collect(int id) {
        while (powerups->IsRunning(PowerupType::Speed) || powerups->IsRunning(PowerupType::Magnet)) world.Step(0.5f);
        powerups->OnPowerupById(id, false);
        return powerups->GetRemainingTime(id == 1 ? PowerupType::Speed : PowerupType::Magnet);
    }

    engine::World world;
    engine::GameObject& unit = world.CreateObject("Unit");
    PondRush::PowerupsSettings settings;
    PondRush::PowerupsController* powerups = nullptr;
    PlayerLevelups table = ProfileTest::MakeLevelups();
};

TEST_F(ApplyLevelupsTest, BothBoostersFollowTheFirstUpgrade) {
    // Level 3 of the booster upgrade gives 12000 ms; the magnet upgrade's level is ignored.
    const std::vector<int> levels{3, 1, 1, 1};
    table.ApplyLevelupsToUnit(unit, levels, false);
    EXPECT_FLOAT_EQ(Collect(1), 12.0f);
    EXPECT_FLOAT_EQ(Collect(2), 12.0f);
    EXPECT_FLOAT_EQ(Collect(1), 12.0f) << "a permanent override stays";

    table.ApplyLevelupsToUnit(unit, std::vector<int>{1, 2, 3, 2}, false);
    EXPECT_FLOAT_EQ(Collect(2), 5.0f);
}

TEST_F(ApplyLevelupsTest, SingleUseStartBoosterLastsOnce) {
    // The bigger start asks for level 10; the test table has three levels, so its last one counts.
    const std::vector<int> start{10};
    table.ApplyLevelupsToUnit(unit, start, true);
    EXPECT_FLOAT_EQ(Collect(1), 12.0f);
    EXPECT_FLOAT_EQ(Collect(2), 12.0f);
    EXPECT_FLOAT_EQ(Collect(1), 3.0f);
    EXPECT_FLOAT_EQ(Collect(2), 3.0f);
}

TEST_F(ApplyLevelupsTest, UnitWithoutPowerupsOrTableIsLeftAlone) {
    engine::GameObject& bare = world.CreateObject("Bare");
    table.ApplyLevelupsToUnit(bare, std::vector<int>{2}, false);
    PlayerLevelups::Fallback().ApplyLevelupsToUnit(unit, std::vector<int>{2}, false);
    table.ApplyLevelupsToUnit(unit, std::vector<int>{}, false);
    EXPECT_FLOAT_EQ(Collect(1), 3.0f) << "no override from an empty table or an empty level list";
}

} // namespace
