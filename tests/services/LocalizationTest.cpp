// Lookups in the texts table: language choice inside a TextKey, key fallback, duplicates, damaged
// tables, the label helpers and the Localize component.
#include "CaseNames.h"

#include "engine/core/Log.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/services/LocalizationManager.h"
#include "game/services/Localize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using Talvik::LocalizationManager;
using Talvik::Localize;

std::string Table(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Localization>\n<Section>\n" + entries +
           "\n</Section>\n</Localization>\n";
}

// entries is a std::string because some rows build it from kLevel. expected repeats key in the
// rows where the lookup is meant to fall back.
struct LookupCase {
    const char* name;
    std::string entries;
    const char* language;
    const char* key;
    const char* expected;
};

class LocalizationLookupTest : public testing::TestWithParam<LookupCase> {};

// Many rows expect the key itself, which is also the answer of a manager whose table was refused.
// The ASSERT on SetTable keeps a broken fixture from passing such a row by accident.
TEST_P(LocalizationLookupTest, GivesTheTextOrTheKey) {
    const LookupCase& c = GetParam();
    LocalizationManager manager;
    ASSERT_TRUE(manager.SetTable(Table(c.entries)));
    // The language is set on every row, EN included. That a new manager starts with EN is covered
    // by the tests further down that look up texts without calling SetLanguage.
    manager.SetLanguage(c.language);
    EXPECT_EQ(manager.GetText(c.key), c.expected);
}

// It has EN and RU but no DE or JP, so one entry serves for hits, language changes and the
// fallback to the key.
const std::string kLevel = R"(<TextKey name="level"><EN>Level</EN><RU>Уровень</RU></TextKey>)";

// A missing language falls back to the key, not to English: DE gives "level", where EN would give
// "Level". A text of blanks counts as empty, yet the trailing blank of "Speed Lv. " survives, so
// texts are not trimmed on the way out. In OtherElementsIgnored the Note carries both the key and
// an EN child, so reading any named element would return "note".
INSTANTIATE_TEST_SUITE_P(
    Table, LocalizationLookupTest,
    testing::Values(
        LookupCase{"LanguagePresent", kLevel, "RU", "level", "Уровень"},
        LookupCase{"DefaultLanguage", kLevel, "EN", "level", "Level"},
        LookupCase{"LanguageMissingGivesKey", kLevel, "DE", "level", "level"},
        LookupCase{"UnknownKeyGivesKey", kLevel, "EN", "lvl_max", "lvl_max"},
        LookupCase{"CodesAreCaseSensitive", kLevel, "ru", "level", "level"},
        LookupCase{"FirstOfTwoChildrenWins", R"(<TextKey name="k"><RU>first</RU><RU>second</RU></TextKey>)", "RU", "k",
                   "first"},
        LookupCase{"EmptyTextGivesKey", R"(<TextKey name="k"><EN></EN></TextKey>)", "EN", "k", "k"},
        LookupCase{"SpacesOnlyGiveKey", R"(<TextKey name="k"><EN>   </EN></TextKey>)", "EN", "k", "k"},
        LookupCase{"InnerSpacesKept", R"(<TextKey name="k"><EN>Speed Lv. </EN></TextKey>)", "EN", "k", "Speed Lv. "},
        LookupCase{"EntitiesDecoded", R"(<TextKey name="k"><EN>&lt;sprite=0&gt; &amp; more</EN></TextKey>)", "EN", "k",
                   "<sprite=0> & more"},
        LookupCase{"MarkupFlattened", R"(<TextKey name="k"><EN>a <b>bold</b> c</EN></TextKey>)", "EN", "k", "a bold c"},
        LookupCase{"CDataKept", R"(<TextKey name="k"><EN><![CDATA[<b>x</b>]]></EN></TextKey>)", "EN", "k", "<b>x</b>"},
        LookupCase{"PrefixedNamesUseTheLocalName",
                   R"(<loc:TextKey xmlns:loc="urn:t" name="k"><loc:EN>prefixed</loc:EN></loc:TextKey>)", "EN", "k",
                   "prefixed"},
        LookupCase{"OtherElementsIgnored", R"(<Note name="k"><EN>note</EN></Note>)" + kLevel, "EN", "k", "k"},
        LookupCase{"PlaceholdersLeftForCallers", R"(<TextKey name="k"><EN>#{0}</EN></TextKey>)", "EN", "k", "#{0}"}),
    testnames::ByName());

// Neither text wins. The answer is a message that starts with the key, so a repeated entry is
// noticed on screen instead of hiding behind whichever came first. Compare FirstOfTwoChildrenWins
// above: two language children inside one TextKey are accepted, two TextKeys of the same name are
// not.
TEST(Localization, DuplicateKeyShowsItselfOnScreen) {
    LocalizationManager manager;
    manager.SetTable(Table(R"(<TextKey name="level"><EN>One</EN></TextKey>
                              <TextKey name="level"><EN>Two</EN></TextKey>)"));
    EXPECT_EQ(manager.GetText("level"), "level has been found multiple times in the XML allowed only once!");
}

TEST(Localization, DuplicateWithoutTheLanguageIsNoDuplicate) {
    // Only entries that give the current language take part; the other one is invisible.
    LocalizationManager manager;
    // EN is current here. The first entry has RU alone and yields nothing, which leaves one entry
    // for "level" and so "Two" instead of the duplicate message.
    manager.SetTable(Table(R"(<TextKey name="level"><RU>Один</RU></TextKey>
                              <TextKey name="level"><EN>Two</EN></TextKey>)"));
    EXPECT_EQ(manager.GetText("level"), "Two");
}

TEST(Localization, OnlyTheFirstSectionIsRead) {
    LocalizationManager manager;
    manager.SetTable(R"(<Localization><Section><TextKey name="a"><EN>A</EN></TextKey></Section>
                        <Section><TextKey name="b"><EN>B</EN></TextKey></Section></Localization>)");
    // Finding "a" shows that the table was accepted. The fallback for "b" on the next line
    // therefore comes from its place in the second section and not from a failed load.
    EXPECT_EQ(manager.GetText("a"), "A");
    EXPECT_EQ(manager.GetText("b"), "b");
}

TEST(Localization, CommentsAndDeclarationDoNotHideTheSection) {
    LocalizationManager manager;
    // The first three bytes are the UTF-8 byte order mark, which editors may put before the
    // declaration. Comments stand both before the root and before the section, so code that takes
    // the first child node without checking that it is an element would miss the section.
    manager.SetTable("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- texts -->\n<Localization>\n<!-- first -->\n"
                     "<Section><TextKey name=\"a\"><EN>A</EN></TextKey></Section></Localization>");
    EXPECT_EQ(manager.GetText("a"), "A");
}

TEST(Localization, SetLanguageLogsAndRebuilds) {
    // The capture is created before the manager, so it is listening for the manager's whole life
    // and is destroyed after it.
    engine::LogCapture log;
    LocalizationManager manager;
    manager.SetTable(Table(kLevel));
    // This lookup has to come before the language change. It puts the EN texts into use, so that
    // texts kept from the old language would show up as "Level" in the RU lookup below.
    EXPECT_EQ(manager.GetText("level"), "Level");
    manager.SetLanguage("RU");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "SetLanguage: RU"));
    EXPECT_EQ(manager.GetLanguage(), "RU");
    EXPECT_EQ(manager.GetText("level"), "Уровень");
    // Going back checks that the RU texts are replaced in turn and that the table still yields EN
    // after it has been read for another language.
    manager.SetLanguage("EN");
    EXPECT_EQ(manager.GetText("level"), "Level");
}

// A label may ask for the same text every frame, so repeats must not flood the log. Three lookups
// of the missing key give one warning, and the successful lookup of "level" adds none. Changing
// the language makes the key reportable again: two more lookups under JP bring the total to 2, not
// 3.
TEST(Localization, AMissingKeyShowsItselfAndIsLoggedOncePerLanguage) {
    engine::LogCapture log;
    LocalizationManager manager;
    manager.SetTable(Table(kLevel));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(manager.GetText("dm_you_killed"), "dm_you_killed");
    EXPECT_EQ(manager.GetText("level"), "Level");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "dm_you_killed"));
    manager.SetLanguage("JP");
    EXPECT_EQ(manager.GetText("dm_you_killed"), "dm_you_killed");
    manager.GetText("dm_you_killed");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}

// No entry has a JP text, so the content for this language is empty. That is a valid result and
// not a sign that the texts still have to be read: the lookup after the emptiness check must
// answer exactly as the one before it.
TEST(Localization, LanguageWithoutTextsKeepsAnsweringWithKeys) {
    LocalizationManager manager;
    manager.SetTable(Table(kLevel));
    manager.SetLanguage("JP");
    EXPECT_EQ(manager.GetText("level"), "level");
    EXPECT_TRUE(manager.content().empty());
    EXPECT_EQ(manager.GetText("level"), "level");
}

TEST(Localization, NewTableReplacesTheTexts) {
    LocalizationManager manager;
    manager.SetTable(Table(kLevel));
    // Looking up a text before the second table arrives puts the first table's texts into use.
    // Without this step, texts wrongly kept across SetTable could go unnoticed.
    EXPECT_EQ(manager.GetText("level"), "Level");
    manager.SetTable(Table(R"(<TextKey name="level"><EN>Stage</EN></TextKey>)"));
    EXPECT_EQ(manager.GetText("level"), "Stage");
}

struct MalformedCase {
    const char* name;
    const char* xml;
};

class LocalizationMalformedTest : public testing::TestWithParam<MalformedCase> {};

// A damaged table is reported when it is set, not when it is used. Four lookups and a language
// change follow, and the error count must still be 1 at the end, so neither may report the damage
// again. The expected message stops after "(line" because the line number differs from row to row.
TEST_P(LocalizationMalformedTest, IsLoggedOnceAndShowsKeys) {
    engine::LogCapture log;
    LocalizationManager manager;
    EXPECT_FALSE(manager.SetTable(GetParam().xml));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LocalizationManager: Strings is not well-formed XML (line"));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(manager.GetText("level"), "level");
    // A language change calls for texts in the new language, which makes it the likeliest moment
    // for a second error about the same table.
    manager.SetLanguage("RU");
    EXPECT_EQ(manager.GetText("level"), "level");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

// Empty input counts as damaged because an XML document needs a root element. The misspelt closing
// tag in MismatchedTags is intended: spelt correctly, the row would be well-formed and SetTable
// would accept it.
INSTANTIATE_TEST_SUITE_P(
    Damaged, LocalizationMalformedTest,
    testing::Values(MalformedCase{"Empty", ""},
                    MalformedCase{"Truncated", "<Localization><Section><TextKey name=\"level\"><EN>Lev"},
                    MalformedCase{"MismatchedTags", "<Localization><Section></Sectoin></Localization>"},
                    MalformedCase{
                        "BadAttribute",
                        "<Localization><Section><TextKey name=level><EN>x</EN></TextKey></Section></Localization>"},
                    MalformedCase{"NotXml", "KEY;EN;RU\nlevel;Level;Уровень"}),
    testnames::ByName());

TEST(Localization, ErrorNamesTheLine) {
    engine::LogCapture log;
    LocalizationManager manager;
    manager.SetTable(
        "<Localization>\n<Section>\n<TextKey name=\"a\"><EN>x</RU></TextKey>\n</Section>\n</Localization>");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "line 3"));
}

// Well-formed XML without a section is not a failure: SetTable returns true and logs a warning
// instead of an error. Lookups then give keys, just as they do after a damaged table.
TEST(Localization, TableWithoutSectionIsWarnedAbout) {
    engine::LogCapture log;
    LocalizationManager manager;
    EXPECT_TRUE(manager.SetTable("<Localization/>"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has no section"));
    EXPECT_EQ(manager.GetText("level"), "level");
}

// LoadTable reports failure through its result and the log and leaves the manager usable, so
// callers can go on asking for texts and get keys.
TEST(Localization, MissingFileShowsKeys) {
    engine::LogCapture log;
    LocalizationManager manager;
    EXPECT_FALSE(manager.LoadTable("no_such_folder/Strings.xml"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LocalizationManager: cannot read"));
    EXPECT_EQ(manager.GetText("level"), "level");
}

struct TimeCase {
    float seconds;
    const char* expected;
};
// TimeCase has no name field, so the case name is made from the seconds. gtest wants unique names
// within a suite, which means that two rows must not share the same number.
inline std::string CaseName(const TimeCase& c) { return "seconds_" + testnames::Number(c.seconds); }

class LocalizationTimeTextTest : public testing::TestWithParam<TimeCase> {};

TEST_P(LocalizationTimeTextTest, Formats) {
    EXPECT_EQ(LocalizationManager::ConvertTimeToString(GetParam().seconds), GetParam().expected);
}

// Fractions are cut, not rounded: 59.9 gives 00:59, and 3599.9 stays below the hour as 59:59.
// Hours appear from 3600 on, as in 3725 = 1 * 3600 + 2 * 60 + 5, shown as 01:02:05. They may grow
// past two digits, since 360000 / 3600 is 100. Negative and NaN input both give 00:00.
INSTANTIATE_TEST_SUITE_P(Table, LocalizationTimeTextTest,
                         testing::Values(TimeCase{59.9f, "00:59"}, TimeCase{3725.0f, "01:02:05"},
                                         TimeCase{0.0f, "00:00"}, TimeCase{60.0f, "01:00"}, TimeCase{3599.9f, "59:59"},
                                         TimeCase{3600.0f, "01:00:00"}, TimeCase{360000.0f, "100:00:00"},
                                         TimeCase{-5.0f, "00:00"},
                                         TimeCase{std::numeric_limits<float>::quiet_NaN(), "00:00"}), testnames::ByName());

// A scene object with labels, for the label helpers and the component.
class LocalizationLabelsTest : public testing::Test {
protected:
    // Members are destroyed in reverse order, so the world goes first and the manager outlives the
    // Localize components that point to it.
    LocalizationManager manager;
    engine::World world{1};

    void SetUp() override {
        manager.SetTable(Table(kLevel + R"(<TextKey name="lvl_max"><EN>MAX</EN><RU>МАКС</RU></TextKey>)"));
    }

    engine::TextLabel& Label(engine::GameObject& object, const char* text) {
        return object.AddComponent<engine::TextLabel>(text);
    }
};

TEST_F(LocalizationLabelsTest, SetObjectTextChangesOnlyLabelsThatShowText) {
    engine::GameObject& root = world.CreateObject("root");
    engine::GameObject& child = world.CreateObject("child", &root.transform());
    engine::GameObject& hidden = world.CreateObject("hidden", &child.transform());
    hidden.SetActive(false);
    engine::TextLabel& a = Label(root, "old");
    engine::TextLabel& b = Label(child, "");
    engine::TextLabel& c = Label(hidden, "old");

    // The last argument decides how the string is used: true looks it up as a key, false writes it
    // as it stands. The walk reaches grandchildren and inactive objects, which is why c changes
    // although its object is hidden. The empty label b is left alone, so a label that is blank on
    // purpose stays blank.
    manager.SetObjectText(root, "level", true);
    EXPECT_EQ(a.text, "Level");
    EXPECT_EQ(b.text, "");
    EXPECT_EQ(c.text, "Level");

    // The label reads "Level" at this point, so finding "level" afterwards proves that the raw
    // string was written.
    manager.SetObjectText(root, "level", false);
    EXPECT_EQ(a.text, "level");
}

// A null label is skipped, so callers need not check an optional one. Unlike SetObjectText, this
// helper does fill a label whose text is empty.
TEST_F(LocalizationLabelsTest, SetLabelTextToleratesNoLabel) {
    manager.SetLabelText(nullptr, "level");
    engine::TextLabel& label = Label(world.CreateObject("o"), "");
    manager.SetLabelText(&label, "lvl_max");
    EXPECT_EQ(label.text, "MAX");
}

TEST_F(LocalizationLabelsTest, LocalizeAppliesItsKeyOnTheFirstTickAndFollowsChanges) {
    Localize* own = nullptr;
    engine::TextLabel* ownLabel = nullptr;
    engine::TextLabel* childLabel = nullptr;
    {
        // The manager and key are assigned after AddComponent. Keeping both steps within one build
        // scope makes sure the fields are in place before the component starts.
        engine::World::BuildScope scope(world);
        engine::GameObject& titled = world.CreateObject("titled");
        ownLabel = &Label(titled, "placeholder");
        own = &titled.AddComponent<Localize>();
        own->manager = &manager;
        own->key = "level";

        // Without a label of its own, the component writes every non-empty label below it.
        engine::GameObject& group = world.CreateObject("group");
        childLabel = &Label(world.CreateObject("text", &group.transform()), "placeholder");
        auto& groupLocalize = group.AddComponent<Localize>();
        groupLocalize.manager = &manager;
        groupLocalize.key = "lvl_max";
    }
    // Closing the scope does not write the text yet; that happens in the step below.
    EXPECT_EQ(ownLabel->text, "placeholder");
    world.Step(0.02f);
    EXPECT_EQ(ownLabel->text, "Level");
    EXPECT_EQ(childLabel->text, "MAX");

    // A language change reaches the labels only when it is announced.
    manager.SetLanguage("RU");
    EXPECT_EQ(ownLabel->text, "Level");
    manager.OnLanguageChanged();
    EXPECT_EQ(ownLabel->text, "Уровень");
    EXPECT_EQ(childLabel->text, "МАКС");

    // A destroyed component is no longer refreshed, and the refresh does not trip over it.
    world.DestroyImmediate(*own);
    manager.SetLanguage("EN");
    manager.OnLanguageChanged();
    // DestroyImmediate removed the Localize component alone. Its object and label live on, so the
    // label keeps the last text written to it, while the group's label follows the change back to
    // EN.
    EXPECT_EQ(ownLabel->text, "Уровень");
    EXPECT_EQ(childLabel->text, "MAX");
}

// Each object lacks one half of the set-up: the first has a manager but no key, the second a key
// but no manager. Both labels keep their authored text, and the missing manager is reported in the
// log.
TEST_F(LocalizationLabelsTest, LocalizeWithEmptyKeyOrNoManagerLeavesTheLabel) {
    engine::LogCapture log;
    engine::TextLabel* a = nullptr;
    engine::TextLabel* b = nullptr;
    {
        engine::World::BuildScope scope(world);
        engine::GameObject& first = world.CreateObject("first");
        a = &Label(first, "keep");
        first.AddComponent<Localize>().manager = &manager;
        engine::GameObject& second = world.CreateObject("second");
        b = &Label(second, "keep");
        second.AddComponent<Localize>().key = "level";
    }
    world.Step(0.02f);
    EXPECT_EQ(a->text, "keep");
    EXPECT_EQ(b->text, "keep");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Localize: no localization manager"));
}

TEST_F(LocalizationLabelsTest, SubscriptionIsKeptOnce) {
    engine::TextLabel* labelPtr = nullptr;
    Localize* localizePtr = nullptr;
    {
        engine::World::BuildScope scope(world);
        engine::GameObject& object = world.CreateObject("o");
        labelPtr = &Label(object, "x");
        localizePtr = &object.AddComponent<Localize>();
        localizePtr->manager = &manager;
        localizePtr->key = "level";
    }
    world.Step(0.02f);
    engine::TextLabel& label = *labelPtr;
    Localize& localize = *localizePtr;
    // Subscribed on its first tick already; further subscriptions add nothing.
    manager.Subscribe(localize);
    manager.Subscribe(localize);
    // After the step the label already shows the text for "level", and writing the same text again
    // would not be noticed. Clearing it makes any refresh visible.
    label.text = "";
    // Three subscriptions were made, one by the component and two by this test. If they were
    // stored as separate entries, a single Unsubscribe would leave two behind and the announcement
    // would still reach the component.
    manager.Unsubscribe(localize);
    manager.OnLanguageChanged();
    EXPECT_EQ(label.text, "") << "one unsubscribe removes the single entry";
}

} // namespace

namespace {

// Text gathering walks without recursion: a text nested far deeper than any stack would hold still reads.
TEST(Localization, DeeplyNestedTextIsGatheredWithoutRecursion) {
    // The nest adds 200000 opening and as many closing tags, so recursion per level would need
    // 200000 stack frames. The "z" comes after the nest, so the walk has to find its way back out
    // and join the pieces in document order: "a", "deep", "z".
    const int depth = 200000;
    std::string nested;
    for (int i = 0; i < depth; ++i) nested += "<b>";
    nested += "deep";
    for (int i = 0; i < depth; ++i) nested += "</b>";
    LocalizationManager manager;
    ASSERT_TRUE(manager.SetTable(Table("<TextKey name=\"k\"><EN>a" + nested + "z</EN></TextKey>")));
    EXPECT_EQ(manager.GetText("k"), "adeepz");
}

// A failed read must end there. If it were passed on as an empty table, the parser would add a
// second error about XML that is not well-formed, as the Empty row above shows, and the real cause
// would be harder to see.
TEST(Localization, AMissingTableFileSaysSoAndNothingElse) {
    engine::LogCapture log;
    LocalizationManager manager;
    EXPECT_FALSE(manager.LoadTable("no/such/Strings.xml"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot read"));
    EXPECT_FALSE(log.Contains("well-formed"));
    EXPECT_EQ(manager.GetText("level"), "level");
}

} // namespace
