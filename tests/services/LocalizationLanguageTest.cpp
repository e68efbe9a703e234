// Which language the game starts in: locale tags to device languages, device languages to the game's
// codes, the platform's preference list and environment, and the loader that puts it together.
#include "CaseNames.h"

#include "app/LocalizationSetup.h"
#include "engine/core/Log.h"
#include "engine/locale/SystemLanguage.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/services/LocalizationLoader.h"
#include "game/services/LocalizationManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::SystemLanguage;
using Talvik::LocalizationLoader;
using Talvik::LocalizationManager;

struct LocaleCase {
    const char* locale;
    SystemLanguage expected;
};
// Builds a distinct name for each case. The empty tag needs a word of its own, and a tag that
// Sanitize turns into "case" is named by its length, so two such tags of equal length would clash.
inline std::string CaseName(const LocaleCase& c) {
    const std::string locale = c.locale;
    if (locale.empty()) return "empty";
    if (testnames::Sanitize(locale) == "case") return "only_" + testnames::Number(static_cast<double>(locale.size())) + "_punctuation";
    return "locale_" + locale;
}

class LocalizationLocaleTest : public testing::TestWithParam<LocaleCase> {};

// The failure message shows the tag and the name of the language it gave.
TEST_P(LocalizationLocaleTest, NamesTheLanguage) {
    EXPECT_EQ(engine::SystemLanguageFromLocale(GetParam().locale), GetParam().expected)
        << GetParam().locale << " gave "
        << engine::SystemLanguageName(engine::SystemLanguageFromLocale(GetParam().locale));
}

// Both separators and either letter case are accepted, and the encoding or modifier is ignored.
// For Chinese the script outranks the region: "zh-Hant-CN" is Traditional although "zh_CN" is
// Simplified, and "zh" alone stays plain Chinese. Tags without a known language code, such as
// "C.UTF-8", "e" or "12_34", give Unknown.
INSTANTIATE_TEST_SUITE_P(
    Table, LocalizationLocaleTest,
    testing::Values(LocaleCase{"fr_FR.UTF-8", SystemLanguage::French}, LocaleCase{"de-AT", SystemLanguage::German},
                    LocaleCase{"de_DE@euro", SystemLanguage::German}, LocaleCase{"EN_us", SystemLanguage::English},
                    LocaleCase{"ja", SystemLanguage::Japanese}, LocaleCase{"ko_KR", SystemLanguage::Korean},
                    LocaleCase{"ru_RU.KOI8-R", SystemLanguage::Russian}, LocaleCase{"es-419", SystemLanguage::Spanish},
                    LocaleCase{"it_CH", SystemLanguage::Italian}, LocaleCase{"pt_BR", SystemLanguage::Portuguese},
                    LocaleCase{"iw_IL", SystemLanguage::Hebrew}, LocaleCase{"nb_NO", SystemLanguage::Norwegian},
                    LocaleCase{"zh", SystemLanguage::Chinese},
                    LocaleCase{"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
                    LocaleCase{"zh-Hans", SystemLanguage::ChineseSimplified},
                    LocaleCase{"zh-Hant-CN", SystemLanguage::ChineseTraditional},
                    LocaleCase{"zh_TW", SystemLanguage::ChineseTraditional},
                    LocaleCase{"zh_HK", SystemLanguage::ChineseTraditional},
                    LocaleCase{"sw_KE", SystemLanguage::Unknown}, LocaleCase{"C.UTF-8", SystemLanguage::Unknown},
                    LocaleCase{"POSIX", SystemLanguage::Unknown}, LocaleCase{"", SystemLanguage::Unknown},
                    LocaleCase{"e", SystemLanguage::Unknown}, LocaleCase{"12_34", SystemLanguage::Unknown},
                    LocaleCase{"_", SystemLanguage::Unknown}), testnames::ByName());

struct LocalesCase {
    const char* name;
    std::vector<std::string> locales;
    SystemLanguage expected;
};

class LocalizationLocalesTest : public testing::TestWithParam<LocalesCase> {};

TEST_P(LocalizationLocalesTest, FirstRealEntryDecides) {
    EXPECT_EQ(engine::SystemLanguageFromLocales(GetParam().locales), GetParam().expected);
}

// Empty and C entries are passed over, so {"", "C", "ru_RU"} reaches Russian. The first real entry
// then ends the search: Portuguese is returned even though French, which the game ships, comes
// next.
INSTANTIATE_TEST_SUITE_P(Table, LocalizationLocalesTest,
                         testing::Values(LocalesCase{"Nothing", {}, SystemLanguage::Unknown},
                                         LocalesCase{"CLocaleOnly", {"C.UTF-8"}, SystemLanguage::Unknown},
                                         LocalesCase{"CThenReal", {"", "C", "ru_RU"}, SystemLanguage::Russian},
                                         LocalesCase{"Repeats", {"de", "de", "fr", "de"}, SystemLanguage::German},
                                         // The device's first language counts even when the game does not ship it.
                                         LocalesCase{"UnshippedFirst", {"pt_BR", "fr_FR"}, SystemLanguage::Portuguese}),
                         testnames::ByName());

// Pairs a device language with the code the game uses for it, which is not always the ISO one: CH,
// JP, KR and SP.
struct CodeCase {
    SystemLanguage language;
    const char* code;
};
inline std::string CaseName(const CodeCase& c) { return std::string(engine::SystemLanguageName(c.language)) + "_" + c.code; }

class LocalizationCodeTest : public testing::TestWithParam<CodeCase> {};

TEST_P(LocalizationCodeTest, DeviceLanguageGivesTheGamesCode) {
    engine::LogCapture log;
    // Declared before the manager, which keeps a pointer to it, so it is destroyed after the
    // manager.
    engine::FixedSystemLanguage device(GetParam().language);
    LocalizationManager manager;
    manager.systemLanguage = &device;
    EXPECT_EQ(manager.GetDefaultLanguageName(), GetParam().code);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "System language = " + std::string(engine::SystemLanguageName(GetParam().language))));
}

// Languages without a code of their own give EN. That includes Simplified and Traditional Chinese;
// only the plain Chinese value gives CH.
INSTANTIATE_TEST_SUITE_P(
    Table, LocalizationCodeTest,
    testing::Values(CodeCase{SystemLanguage::Chinese, "CH"}, CodeCase{SystemLanguage::French, "FR"},
                    CodeCase{SystemLanguage::German, "DE"}, CodeCase{SystemLanguage::Italian, "IT"},
                    CodeCase{SystemLanguage::Japanese, "JP"}, CodeCase{SystemLanguage::Korean, "KR"},
                    CodeCase{SystemLanguage::Russian, "RU"}, CodeCase{SystemLanguage::Spanish, "SP"},
                    CodeCase{SystemLanguage::English, "EN"}, CodeCase{SystemLanguage::Portuguese, "EN"},
                    CodeCase{SystemLanguage::ChineseSimplified, "EN"},
                    CodeCase{SystemLanguage::ChineseTraditional, "EN"}, CodeCase{SystemLanguage::Unknown, "EN"}), testnames::ByName());

// With systemLanguage left unset, the manager takes the same path as for an unknown device
// language and ends at EN.
TEST(LocalizationLanguage, NoDeviceSourceReadsAsUnknown) {
    engine::LogCapture log;
    LocalizationManager manager;
    EXPECT_EQ(manager.GetDefaultLanguageName(), "EN");
    EXPECT_TRUE(log.Contains("System language = Unknown"));
}

// Sets environment variables for one test and puts the old values back.
class LocalizationEnvironmentTest : public testing::Test {
protected:
    // Remembers the value a variable had before the test touched it, then sets it, or unsets it
    // when value is null. Only the first call for a name saves: SetUp clears LANG before a test
    // sets it, and saving again would record the cleared state.
    void Set(const char* name, const char* value) {
        if (!_saved.contains(name)) {
            const char* old = std::getenv(name);
            // Copies the text at once, because a later setenv may invalidate the pointer from
            // getenv. nullopt means the variable did not exist, which differs from an empty value.
            _saved[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Clears the preferred list, which is shared by the whole process, and the four locale
    // variables, so the machine running the tests cannot decide the result.
    void SetUp() override {
        engine::PlatformSystemLanguage::ClearPreferredLocales();
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) Set(name, nullptr);
    }
    void TearDown() override {
        engine::PlatformSystemLanguage::ClearPreferredLocales();
        // A variable that was set gets its old text back, even an empty one; one that did not
        // exist is removed again.
        for (const auto& [name, value] : _saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

    engine::PlatformSystemLanguage platform;

private:
    std::map<std::string, std::optional<std::string>> _saved;
};

TEST_F(LocalizationEnvironmentTest, CLocaleNamesNoLanguage) {
    // A C locale switches LANGUAGE off, so "fr" is not used and the list comes out empty.
    Set("LANG", "C.UTF-8");
    Set("LANGUAGE", "fr");
    EXPECT_TRUE(engine::PlatformSystemLanguage::EnvironmentLocales().empty());
    EXPECT_EQ(platform.Get(), SystemLanguage::Unknown);
}

// Each step adds a stronger variable and leaves the weaker ones set, so each change of result
// proves the rank: LANG, then LC_MESSAGES, then LC_ALL, then LANGUAGE.
TEST_F(LocalizationEnvironmentTest, LocaleVariablesInOrder) {
    EXPECT_EQ(platform.Get(), SystemLanguage::Unknown);
    Set("LANG", "ko_KR.UTF-8");
    EXPECT_EQ(platform.Get(), SystemLanguage::Korean);
    Set("LC_MESSAGES", "it_IT.UTF-8");
    EXPECT_EQ(platform.Get(), SystemLanguage::Italian);
    Set("LC_ALL", "ja_JP.UTF-8");
    EXPECT_EQ(platform.Get(), SystemLanguage::Japanese);
    // LANGUAGE holds a list separated by colons, and its first entry wins. It counts here because
    // LC_ALL names a real locale.
    Set("LANGUAGE", "ru:de");
    EXPECT_EQ(platform.Get(), SystemLanguage::Russian);
}

// Tells three states apart: a list with entries, an empty list and no list at all. Only the last
// one lets the environment decide.
TEST_F(LocalizationEnvironmentTest, HandedOverListWinsEvenWhenEmpty) {
    Set("LANG", "fr_FR.UTF-8");
    engine::PlatformSystemLanguage::SetPreferredLocales({"es_ES", "es_ES"});
    EXPECT_EQ(platform.Get(), SystemLanguage::Spanish);
    // A backend that finds no preference reports none; the environment is not asked instead.
    engine::PlatformSystemLanguage::SetPreferredLocales({});
    EXPECT_EQ(platform.Get(), SystemLanguage::Unknown);
    // Clearing is not the same as handing over an empty list: it brings LANG back into play, hence
    // French.
    engine::PlatformSystemLanguage::ClearPreferredLocales();
    EXPECT_EQ(platform.Get(), SystemLanguage::French);
}

TEST_F(LocalizationEnvironmentTest, SetUpReadsTheShippedTableInTheDevicesLanguage) {
    engine::PlatformSystemLanguage::SetPreferredLocales({"ru-RU"});
    pond::Localization localization;
    pond::SetUpLocalization(localization);
    EXPECT_EQ(localization.manager.GetLanguage(), "RU");
    EXPECT_EQ(localization.manager.GetText("level"), "Уровень");

    // The preferred list still says Russian here, so the French text shows that a forced code
    // outranks the device.
    pond::Localization forced;
    pond::SetUpLocalization(forced, "FR");
    EXPECT_EQ(forced.manager.GetText("level"), "Niveau");

    // A C locale reads as Unknown, which the manager turns into EN.
    engine::PlatformSystemLanguage::SetPreferredLocales({"C.UTF-8"});
    pond::Localization plain;
    pond::SetUpLocalization(plain);
    EXPECT_EQ(plain.manager.GetLanguage(), "EN");
    EXPECT_EQ(plain.manager.GetText("level"), "Level");
}

class LocalizationLoaderTest : public testing::Test {
protected:
    // German differs from the EN default and from the RU used below, so each test can tell which
    // source chose the language.
    engine::FixedSystemLanguage device{SystemLanguage::German};
    LocalizationManager manager;

    void SetUp() override {
        manager.systemLanguage = &device;
        manager.SetTable(R"(<Localization><Section><TextKey name="level"><EN>Level</EN><DE>Stufe</DE>
                            <RU>Уровень</RU></TextKey></Section></Localization>)");
    }
};

TEST_F(LocalizationLoaderTest, EmptyCodeTakesTheDevicesLanguage) {
    engine::LogCapture log;
    LocalizationLoader::LoadLanguage(manager, "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "LoadLanguage : DE"));
    EXPECT_EQ(manager.GetText("level"), "Stufe");
}

TEST_F(LocalizationLoaderTest, UnknownCodeFallsBackToTheDefault) {
    engine::LogCapture log;
    // The fallback is the game's default EN, not the device's German; only an empty code asks the
    // device.
    LocalizationLoader::LoadLanguage(manager, "XX");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "unknown language code 'XX'"));
    EXPECT_EQ(manager.GetLanguage(), "EN");
    EXPECT_EQ(manager.GetText("level"), "Level");
}

TEST_F(LocalizationLoaderTest, ComponentSetsTheLanguageOnCreation) {
    engine::World world{1};
    {
        // The scope holds the component's start-up back until it closes. That leaves time to set
        // manager and defaultLanguage after AddComponent, before the loader uses them.
        engine::World::BuildScope scope(world);
        auto& loader = world.CreateObject("loader").AddComponent<LocalizationLoader>();
        loader.manager = &manager;
        loader.defaultLanguage = "RU";
        EXPECT_EQ(manager.GetLanguage(), "EN") << "held back while the scene builds";
    }
    EXPECT_EQ(manager.GetLanguage(), "RU");
    EXPECT_EQ(manager.GetText("level"), "Уровень");
}

TEST_F(LocalizationLoaderTest, SaveLanguageWritesAndCommits) {
    engine::MemoryStore store;
    manager.SetLanguage("RU");
    LocalizationLoader::SaveLanguage(manager, store);
    // Drops writes that were not committed, so the value is only found if SaveLanguage also
    // committed it. Without this step a plain write would pass too.
    store.DiscardUnsaved();
    EXPECT_EQ(store.GetString("language"), "RU");
}

} // namespace
