#include "game/pickups/PowerupsSettings.h"

#include <gtest/gtest.h>

using namespace Talvik::PondRush;

TEST(PowerupsSettings, LookupsTakeTheFirstMatch) {
    PowerupsSettings s;
    s.powerups = {{1, PowerupType::Speed, 3, 5}, {2, PowerupType::Magnet, 1, 6}, {1, PowerupType::MathPlus, 9, 1}};
    ASSERT_NE(s.GetPowerupById(1), nullptr);
    EXPECT_EQ(s.GetPowerupById(1)->powerupType, PowerupType::Speed);
    EXPECT_EQ(s.GetPowerupByType(PowerupType::Magnet)->id, 2);
    EXPECT_EQ(s.GetPowerupById(7), nullptr);
    EXPECT_EQ(s.GetPowerupByType(PowerupType::MathMinus), nullptr);
}
