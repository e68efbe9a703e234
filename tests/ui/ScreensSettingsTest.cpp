// The screens' content file: the shipped file loads with every text key present in all nine
// languages, damaged files are rejected naming the field, and a missing file falls back.
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "game/services/LocalizationManager.h"
#include "game/ui/ScreensSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

using Talvik::PondRush::ScreensSettings;
using nlohmann::json;

// Reads and parses the file anew on every call, so each broken case damages its own copy in memory
// and the file on disk stays whole. If the file is missing or is not valid JSON, json::parse
// throws and the calling test fails before its own checks run.
json ShippedFile() {
    std::ifstream in(engine::ContentRoot() / "screens.json");
    return json::parse(in);
}

TEST(ScreensSettingsTest, TheShippedFileLoadsAndItsKeysExistInEveryLanguage) {
    // The capture has to be open before Load, or errors logged while loading would go uncounted.
    engine::LogCapture log;
    const ScreensSettings s = ScreensSettings::Load();
    // Load does not fail on a missing file: it logs one error and returns a fallback, as the last
    // test here shows. The zero count is therefore what proves that the shipped file itself was
    // read.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    const auto& r = s.results;
    Talvik::LocalizationManager manager;
    ASSERT_TRUE(manager.LoadTable());
    for (const auto& language : Talvik::LocalizationManager::LANGUAGES) {
        manager.SetLanguage(std::string(language));
        // The keys are listed by hand, so a text added to the results layout is covered only once
        // it is added here too.
        for (const std::string& key : {r.winTitle.text, r.loseTitle.text, r.place.text, r.coinsLine.text,
                                       r.claimButton.label.text, r.nextButton.label.text, r.leaderboard.title.text,
                                       r.leaderboard.placeLabel.text, r.leaderboard.playerNameKey}) {
            const std::string text = manager.GetText(key);
            // A text equal to its key counts as missing, so a translation spelled exactly like its
            // key would fail as well.
            EXPECT_NE(text, key) << language << " has no text for " << key;
        }
        // The place and the coins are filled into their texts.
        EXPECT_NE(manager.GetText(r.place.text).find("{0}"), std::string::npos) << language;
        EXPECT_NE(manager.GetText(r.coinsLine.text).find("{0}"), std::string::npos) << language;
    }
}

struct BrokenCase {
    const char* name;
    // Edits the parsed document in place. Indexing a json object with an unknown key creates it,
    // so a misspelt path adds a new entry and leaves the real one undamaged.
    std::function<void(json&)> damage;
    // Matched as a substring of the error message. The full dotted path keeps a case strict, while
    // a short one such as "results" also matches an error about a field below it.
    const char* field;
};

class BrokenScreensTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenScreensTest, IsRejectedNamingTheField) {
    json doc = ShippedFile();
    GetParam().damage(doc);
    engine::JsonView root(doc, "screens.json");
    try {
        ScreensSettings::FromJson(root);
        // Reached only when FromJson returns normally. FAIL ends the test here, and an exception
        // of another type passes the catch below and also fails the test, so the error type is
        // part of the contract.
        FAIL() << "accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().field), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("screens.json"), std::string::npos) << e.what();
    }
}

// Each case spoils one thing in an otherwise valid file, so the rejection can be put down to that
// field. OffScreen, for example, moves only the first anchor value to 1.5 and keeps the second at
// 0.5. The name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenScreensTest,
    ::testing::Values(
        BrokenCase{"NoResults", [](json& d) { d.erase("results"); }, "results"},
        BrokenCase{"EmptyKey", [](json& d) { d["results"]["nextButton"]["label"]["text"] = ""; },
                   "results.nextButton.label.text"},
        BrokenCase{"OffScreen", [](json& d) { d["results"]["place"]["anchor"] = {1.5, 0.5}; }, "results.place.anchor"},
        BrokenCase{"NegativeDelay", [](json& d) { d["results"]["onLoseHideDelay"] = -1; }, "results.onLoseHideDelay"},
        BrokenCase{"NoRankMaterials", [](json& d) { d["results"]["rankMaterials"] = json::array(); },
                   "results.rankMaterials"},
        BrokenCase{"FewStars", [](json& d) { d["results"]["stars"]["count"] = 2; }, "results.stars.count"},
        BrokenCase{"BadMatch", [](json& d) { d["canvas"]["matchWidthOrHeight"] = 2; }, "canvas.matchWidthOrHeight"},
        BrokenCase{"BadColour", [](json& d) { d["cover"]["color"] = "blue"; }, "cover.color"},
        BrokenCase{"NegativeSize", [](json& d) { d["results"]["claimButton"]["size"] = {-1, 10}; },
                   "results.claimButton.size"},
        BrokenCase{"LeaderboardStartOffScreen",
                   [](json& d) { d["results"]["leaderboard"]["playerStartIndexForUp"] = 10; },
                   "results.leaderboard.playerStartIndexForUp"},
        BrokenCase{"LeaderboardNoMoveTime", [](json& d) { d["results"]["leaderboard"]["moveTime"] = {0, 2}; },
                   "results.leaderboard.moveTime"},
        BrokenCase{"ZeroFont", [](json& d) { d["coinsDisplay"]["label"]["fontSize"] = 0; }, "coinsDisplay.label.fontSize"},
        BrokenCase{"ZoneLabelNoBox", [](json& d) { d["results"]["multiplier"]["labelSize"] = {0, 60}; },
                   "results.multiplier.labelSize"},
        BrokenCase{"ZoneLabelZeroFont", [](json& d) { d["results"]["multiplier"]["labelFontSize"] = 0; },
                   "results.multiplier.labelFontSize"},
        BrokenCase{"BestZoneBadColour", [](json& d) { d["results"]["multiplier"]["bestLabelColor"] = "gold"; },
                   "results.multiplier.bestLabelColor"},
        BrokenCase{"ShrinkAboveFont", [](json& d) { d["skins"]["lobbyButton"]["label"]["minFontSize"] = 200; },
                   "skins.lobbyButton.label.minFontSize"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScreensSettingsTest, AMissingFileIsLoggedAndFallsBackToAUsableLayout) {
    engine::LogCapture log;
    const ScreensSettings s = ScreensSettings::Load("no_such_screens.json");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    // The fallback must still offer a next button with a text and a width above zero, and at least
    // one rank material.
    EXPECT_FALSE(s.results.nextButton.label.text.empty());
    EXPECT_FALSE(s.results.rankMaterials.empty());
    EXPECT_GT(s.results.nextButton.place.size.x, 0.0f);
}

} // namespace
