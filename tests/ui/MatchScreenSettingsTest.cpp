// The match screen's content file: the shipped file loads, damaged ones are rejected naming the field,
// and a missing file falls back to a usable layout.
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "game/ui/MatchScreenSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

using Talvik::PondRush::MatchScreenSettings;
using nlohmann::json;

// Reads the file afresh on each call, so a case can damage its own copy without affecting the
// next. If the file can't be opened, the parse throws and the test fails there.
json ShippedFile() {
    std::ifstream in(engine::ContentRoot() / "match_screen.json");
    return json::parse(in);
}

TEST(MatchScreenSettingsTest, TheShippedFileLoadsCleanly) {
    engine::LogCapture log;
    const MatchScreenSettings s = MatchScreenSettings::Load();
    // Load falls back to a built-in layout when the file is missing, so the checks below could
    // pass without it. The absence of errors shows that the shipped file was really used.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    ASSERT_FALSE(s.agentLabel.backSettings.empty());
    // Caps must rise strictly, with no equal neighbours. An empty list would skip this loop and
    // pass unnoticed, hence the assertion before it.
    for (std::size_t i = 1; i < s.agentLabel.backSettings.size(); ++i)
        EXPECT_GT(s.agentLabel.backSettings[i].powerCap, s.agentLabel.backSettings[i - 1].powerCap);
    EXPECT_EQ(s.timerFormat, "{0:d2}:{1:d2}");
    EXPECT_EQ(s.timerHoursFormat, "{0:d2}:{1:d2}:{2:d2}");
    EXPECT_TRUE(s.winPopup.hasName);
    EXPECT_TRUE(s.losePopup.hasName);
    EXPECT_FALSE(s.winPopup.title.text.empty());
}

// One way to spoil the shipped file: damage edits the parsed document in place, and field is the
// text that the resulting error must contain.
struct BrokenCase {
    const char* name;
    std::function<void(json&)> damage;
    const char* field;
};

class BrokenSettingsTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSettingsTest, IsRejectedNamingTheField) {
    json doc = ShippedFile();
    GetParam().damage(doc);
    engine::JsonView root(doc, "match_screen.json");
    try {
        // Just a ContentError counts as a rejection. Another exception type escapes the handler
        // and fails the test, as does a normal return, through FAIL.
        MatchScreenSettings::FromJson(root);
        FAIL() << "accepted";
    } catch (const engine::ContentError& e) {
        // This is a substring search, so a case may give a full path such as
        // "popups.win.hideDelay" or merely its last part.
        EXPECT_NE(std::string(e.what()).find(GetParam().field), std::string::npos) << e.what();
    }
}

// FallingCaps changes the second entry and expects index 1 in the message: the error points at the
// entry that breaks the rising order, not at the one before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSettingsTest,
    ::testing::Values(
        BrokenCase{"NoLabelSection", [](json& d) { d.erase("agentLabel"); }, "agentLabel"},
        BrokenCase{"FallingCaps", [](json& d) { d["agentLabel"]["backSettings"][1]["powerCap"] = 3; },
                   "backSettings[1].powerCap"},
        BrokenCase{"EmptyBackSettings", [](json& d) { d["agentLabel"]["backSettings"] = json::array(); },
                   "backSettings"},
        BrokenCase{"NegativeFrame", [](json& d) { d["agentLabel"]["screenFrame"] = {-1, 0}; }, "screenFrame"},
        BrokenCase{"FrameNotAPair", [](json& d) { d["agentLabel"]["screenFrame"] = {1}; }, "screenFrame"},
        BrokenCase{"NegativeHideDelay", [](json& d) { d["popups"]["win"]["hideDelay"] = -1; }, "popups.win.hideDelay"},
        BrokenCase{"EmptyPopupText", [](json& d) { d["popups"]["tailKill"]["title"]["text"] = ""; },
                   "popups.tailKill.title.text"},
        BrokenCase{"ZeroTextSize", [](json& d) { d["timer"]["size"] = 0; }, "timer.size"},
        BrokenCase{"BadColour", [](json& d) { d["killsCounter"]["color"] = "red"; }, "killsCounter.color"},
        BrokenCase{"NoClockFormat", [](json& d) { d["timer"].erase("format"); }, "timer.format"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MatchScreenSettingsTest, AMissingFileIsLoggedAndFallsBackToAUsableLayout) {
    engine::LogCapture log;
    const MatchScreenSettings s = MatchScreenSettings::Load("no_such_match_screen.json");
    // Unlike FromJson, which throws on bad data, Load reports a missing file with exactly one
    // error and still returns settings that can be used.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_FALSE(s.agentLabel.backSettings.empty());
    EXPECT_FALSE(s.timeOutPopup.title.text.empty());
    EXPECT_FALSE(s.timerFormat.empty());
}

} // namespace
