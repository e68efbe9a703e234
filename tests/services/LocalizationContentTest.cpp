// The shipped texts table: every key the game asks for reads in all nine languages, with the same
// placeholders as the English text, and the table survives the translators' export.
#include "engine/core/Log.h"
#include "game/profile/PlayerLevelups.h"
#include "game/profile/TextKeys.h"
#include "game/services/LocalizationExporter.h"
#include "game/services/LocalizationManager.h"
#include "game/skins/SkinsCollection.h"
#include "game/ui/MatchScreenSettings.h"

#include <gtest/gtest.h>

#include "engine/content/Content.h"

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Talvik::LocalizationManager;

// Collects fixed keys and keys derived from the shipped match screen, level-up parameters and
// skins, so a new skin or parameter is checked without editing this list. A key may appear twice,
// which only repeats its check.
std::vector<std::string> KeysTheGameUses() {
    namespace K = Talvik::TextKeys;
    std::vector<std::string> keys{K::LABEL_CONGRATS, K::LABEL_LEVEL,       K::LABEL_DM_PLACE,
                                  K::LABEL_ERROR,    K::LABEL_NO_INTERNET, K::LABEL_NO_REWARDED_VIDEO,
                                  "claim_offline_coins", "skill_speed_lvl", "lvl_max", "upgrade_level"};
    // The match screen's pop-up titles, as the shipped layout names them.
    const Talvik::PondRush::MatchScreenSettings screen = Talvik::PondRush::MatchScreenSettings::Load();
    for (const auto* title : {&screen.winPopup.title, &screen.losePopup.title, &screen.gameWinPopup.title,
                              &screen.headToHeadPopup.title, &screen.tailKillPopup.title, &screen.timeOutPopup.title})
        keys.push_back(title->text);
    // Each parameter index needs two texts, for example upgrade_title_0 and upgrade_descr_0.
    for (int type = 0; type < Talvik::PlayerLevelups::PARAMETERS_COUNT; ++type) {
        keys.push_back("upgrade_title_" + std::to_string(type));
        keys.push_back("upgrade_descr_" + std::to_string(type));
    }
    const Talvik::PondRush::SkinsCollection skins = Talvik::PondRush::SkinsCollection::Load();
    // A skin may have no localization key; adding the empty string would make the test look for a
    // text that nobody asks for.
    for (const auto& skin : skins.GetAllSkins())
        if (!skin.localizationKey.empty()) keys.push_back(skin.localizationKey);
    return keys;
}

// Returns a set, so a translation may reorder or repeat placeholders but not drop, add or reformat
// one. "#{0}" gives just "{0}", while "{0:N0}" counts as a different placeholder from "{0}".
std::set<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{\d+(:[^}]*)?\})");
    std::set<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

class LocalizationShippedTable : public testing::TestWithParam<std::string_view> {};

TEST_P(LocalizationShippedTable, HasEveryKeyWithMatchingPlaceholders) {
    // Captures the log before the tables load, so warnings from loading count in the checks at the
    // end too.
    engine::LogCapture log;
    LocalizationManager english;
    ASSERT_TRUE(english.LoadTable());
    LocalizationManager manager;
    ASSERT_TRUE(manager.LoadTable());
    manager.SetLanguage(std::string(GetParam()));
    const std::vector<std::string> keys = KeysTheGameUses();
    // The fixed keys and pop-up titles make 16, so the rest must come from parameters and skins.
    // This keeps an empty catalogue from passing unnoticed.
    ASSERT_GT(keys.size(), 30u) << "the skins catalogue should name its skins";
    for (const std::string& key : keys) {
        const std::string text = manager.GetText(key);
        // GetText gives back the key itself when it finds no text, so getting the key means the
        // text is missing.
        EXPECT_NE(text, key) << GetParam() << " has no text for " << key;
        EXPECT_EQ(Placeholders(text), Placeholders(english.GetText(key))) << GetParam() << " " << key << ": " << text;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

INSTANTIATE_TEST_SUITE_P(Languages, LocalizationShippedTable, testing::ValuesIn(LocalizationManager::LANGUAGES),
                         [](const testing::TestParamInfo<std::string_view>& info) { return std::string(info.param); });

TEST(LocalizationShippedTable, ExportsCleanlyWithAllNineLanguages) {
    std::ifstream in(engine::ContentRoot() / LocalizationManager::TABLE_FILE, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    engine::LogCapture log;
    const auto csv = Talvik::LocalizationExporter::ConvertXmlToCsv(text.str());
    ASSERT_TRUE(csv);
    // Checks the header alone, so the column order is pinned while the texts stay free to change.
    EXPECT_EQ(csv->substr(0, csv->find('\n')), "KEY;EN;CH;FR;DE;IT;JP;KR;RU;SP");
    // The exporter warns about a missing or repeated text instead of failing, so a returned sheet
    // alone would not prove that the table is complete.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << "every key has a text in every language";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

} // namespace
