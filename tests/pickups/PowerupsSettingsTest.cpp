/*
 * Checks the powerup table from three sides: lookups in a table built by hand, refusal of bad
 * JSON, and the contents of the shipped file. FromJson throws a ContentError that gives the file
 * and the reason, whereas Load logs an error and returns an empty table. The start boosters with
 * ids 1 and 2 are required, so the bad tables either break one of them or add one bad record after
 * both.
 */
#include "CaseNames.h"

#include "game/pickups/PowerupsSettings.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "game/pickups/MathPowerup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

using namespace Talvik::PondRush;

// Id 1 occurs twice and the earlier Speed record wins. Tables filled directly are not checked for
// duplicates, while FromJson refuses them. No match gives a null pointer.
TEST(PowerupsSettings, LookupsTakeTheFirstMatch) {
    PowerupsSettings s;
    s.powerups = {{1, PowerupType::Speed, 3, 5}, {2, PowerupType::Magnet, 1, 6}, {1, PowerupType::MathPlus, 9, 1}};
    ASSERT_NE(s.GetPowerupById(1), nullptr);
    EXPECT_EQ(s.GetPowerupById(1)->powerupType, PowerupType::Speed);
    EXPECT_EQ(s.GetPowerupByType(PowerupType::Magnet)->id, 2);
    EXPECT_EQ(s.GetPowerupById(7), nullptr);
    EXPECT_EQ(s.GetPowerupByType(PowerupType::MathMinus), nullptr);
}

namespace {

// Both required boosters, without the enclosing brackets so that a case can append its bad record
// after a comma. Without them, a missing booster could be reported in place of the fault under
// test.
const char* kValidHead = R"({"id": 1, "type": "Speed", "power": 3, "duration": 5}, {"id": 2, "type": "Magnet", "duration": 6})";

struct BadTable {
    const char* name;
    // The text between the brackets of the "powerups" array.
    std::string records;
    const char* complaint;
};

class PowerupsSettingsBadContent : public ::testing::TestWithParam<BadTable> {};

TEST_P(PowerupsSettingsBadContent, IsRejectedWithTheReason) {
    const std::string text = R"({"powerups": [)" + GetParam().records + "]}";
    // Parsing stays outside the try block: the text is well-formed JSON with wrong contents, so an
    // error raised here must not pass for the expected one.
    engine::ContentFile file = engine::ContentFile::Parse(text, "powerups.json");
    try {
        PowerupsSettings::FromJson(file.root());
        FAIL() << "accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr(GetParam().complaint));
        EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr("powerups.json"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, PowerupsSettingsBadContent,
    ::testing::Values(
        BadTable{"DuplicateId", std::string(kValidHead) + R"(, {"id": 2, "type": "MathPlus", "power": 5})",
                 "duplicate powerup id 2"},
        BadTable{"UnknownType", std::string(kValidHead) + R"(, {"id": 7, "type": "Teleport"})", "unknown powerup type"},
        BadTable{"MissingSpeedBooster", R"({"id": 2, "type": "Magnet"})", "start booster id 1 is missing"},
        BadTable{"MagnetIdIsNotAMagnet", R"({"id": 1, "type": "Speed"}, {"id": 2, "type": "Speed"})",
                 "start booster id 2 must be of type Magnet"},
        BadTable{"NegativeDuration", std::string(kValidHead) + R"(, {"id": 9, "type": "MathPlus", "duration": -1})",
                 "duration"},
        BadTable{"MathAmountBelowOne", std::string(kValidHead) + R"(, {"id": 9, "type": "MathMinus", "power": 0.5})",
                 "a math amount must be at least 1"},
        BadTable{"IdNotANumber", std::string(kValidHead) + R"(, {"id": "x", "type": "MathPlus"})", "id"}),
    testnames::ByName());

TEST(PowerupsSettingsContent, ShippedTableHasTheBoostersAndTheGateRecords) {
    engine::LogCapture log;
    PowerupsSettings s = PowerupsSettings::Load();
    // Load does not throw on a bad file, so a logged error is the first sign that the table below
    // is just the empty fallback.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    ASSERT_NE(s.GetPowerupById(1), nullptr);
    EXPECT_EQ(s.GetPowerupById(1)->powerupType, PowerupType::Speed);
    EXPECT_GT(s.GetPowerupById(1)->power, 0.0f);
    ASSERT_NE(s.GetPowerupById(2), nullptr);
    EXPECT_EQ(s.GetPowerupById(2)->powerupType, PowerupType::Magnet);

    std::set<std::string> labels;
    for (const PowerupData& p : s.powerups)
        if (p.powerupType != PowerupType::Speed && p.powerupType != PowerupType::Magnet) {
            // Collects the gate labels, which join sign and amount as in "+5"; a set makes
            // repeated records harmless.
            labels.insert(MathPowerup::LabelFor(p));
            // A positive timer would swallow a second gate of the same kind taken soon after.
            EXPECT_EQ(p.duration, 0.0f) << MathPowerup::LabelFor(p);
        }
    for (const char* wanted : {"+5", "+10", "+20", "-3", "-10", "x2"}) EXPECT_TRUE(labels.count(wanted)) << wanted;
}

// The caller still gets a usable object, in which every lookup finds nothing.
TEST(PowerupsSettingsContent, MissingOrBrokenFileFallsBackToAnEmptyTable) {
    engine::LogCapture log;
    PowerupsSettings s = PowerupsSettings::Load("no_such_powerups.json");
    EXPECT_TRUE(s.powerups.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PowerupsSettings"));
}

} // namespace
