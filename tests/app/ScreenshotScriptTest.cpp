/*
 * Checks how a comma-separated script becomes a list of steps, and how a bad one is refused. Each
 * parse is given an empty step list and an empty error string, and its boolean result tells which
 * of them to read. A step's picture name is made from its place in the list and its kind.
 */
#include "app/ScreenshotScript.h"

#include <gtest/gtest.h>

namespace {

using pond::ScriptStep;
using Kind = ScriptStep::Kind;

TEST(ScreenshotScript, ParsesStepsWithTheirSeconds) {
    std::vector<ScriptStep> steps;
    std::string error;
    // The blanks before "skins" and after "30" must be ignored, and repeated steps stay separate:
    // seven entries give seven steps.
    ASSERT_TRUE(pond::ParseScreenshotScript("lobby, skins,lobby,match:30 ,results,settings,match", steps, error)) << error;
    ASSERT_EQ(steps.size(), 7u);
    const Kind kinds[] = {Kind::Lobby, Kind::Skins, Kind::Lobby, Kind::Match, Kind::Results, Kind::Settings, Kind::Match};
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i].kind, kinds[i]) << i;
    EXPECT_DOUBLE_EQ(steps[3].seconds, 30.0);
    EXPECT_GT(steps[6].seconds, 0.0) << "a match without seconds still plays a while";
    // The index counts from zero and the name from one, in two digits: 3 gives "04" and 11 gives
    // "12".
    EXPECT_EQ(pond::ScriptStepFileName(3, steps[3]), "04-match.png");
    EXPECT_EQ(pond::ScriptStepFileName(11, steps[0]), "12-lobby.png");
}

TEST(ScreenshotScript, RefusesBadStepsNamingThem) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    // Two of the numbers need care: 1e999 is beyond the range of a double, and nan compares false
    // with any bound, so a check that only rejects "too small" or "too large" would let it
    // through.
    const Case cases[] = {
        {"", "step 1 is empty"},
        {"lobby,,results", "step 2 is empty"},
        {"lobby,", "step 2 is empty"},
        {"lobby,shop", "unknown step 'shop'"},
        {"Lobby", "unknown step 'Lobby'"},
        {"../x", "unknown step '../x'"},
        {"skins:3", "only 'match' takes"},
        {"match:", "needs seconds"},
        {"match:-1", "needs seconds"},
        {"match:601", "needs seconds"},
        {"match:1e999", "needs seconds"},
        {"match:nan", "needs seconds"},
        {"match:3s", "needs seconds"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptStep> steps;
        std::string error;
        EXPECT_FALSE(pond::ParseScreenshotScript(c.text, steps, error)) << c.text;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << ": " << error;
    }
}

} // namespace
