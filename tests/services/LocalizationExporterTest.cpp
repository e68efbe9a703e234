// The translators' round trip: table -> semicolon sheet -> (spreadsheet) -> tab sheet -> table, its
// errors, and where the converted files may be written.
#include "CaseNames.h"

#include "engine/core/Log.h"
#include "game/services/LocalizationExporter.h"
#include "game/services/LocalizationManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Talvik::LocalizationExporter;
using Talvik::LocalizationManager;

// The claim text holds escaped angle brackets and an ampersand, so the tests can tell plain
// characters in the sheet from escaped ones in the table.
const char* const kTable = R"(<?xml version="1.0" encoding="utf-8"?>
<Localization>
	<Section>
		<TextKey name="level">
			<EN>Level</EN>
			<RU>Уровень</RU>
		</TextKey>
		<TextKey name="dm_place">
			<EN>#{0}</EN>
			<RU>№{0}</RU>
		</TextKey>
		<TextKey name="claim">
			<EN>Claim {0} &lt;sprite=0&gt; &amp; go</EN>
			<RU>Забрать {0} &lt;sprite=0&gt;</RU>
		</TextKey>
	</Section>
</Localization>)";

// Looks the text up through a fresh manager, so no table or language carries over between calls.
// Where there is no text it returns the key, which some tests below rely on.
std::string Texts(const std::string& xml, const std::string& language, const std::string& key) {
    LocalizationManager manager;
    manager.SetTable(xml);
    manager.SetLanguage(language);
    return manager.GetText(key);
}

TEST(LocalizationExporter, TableToSheet) {
    const auto csv = LocalizationExporter::ConvertXmlToCsv(kTable);
    ASSERT_TRUE(csv);
    // Entities are decoded in the sheet, and the last row has no line end after it.
    EXPECT_EQ(*csv, "KEY;EN;RU\n"
                    "level;Level;Уровень\n"
                    "dm_place;#{0};№{0}\n"
                    "claim;Claim {0} <sprite=0> & go;Забрать {0} <sprite=0>");
}

TEST(LocalizationExporter, SheetToTableInTheWrittenForm) {
    // The header cell "EN " has a trailing space that must not reach the element name, and the
    // Windows line ends must not end up in the texts. The output is compared character for
    // character, including the tabs and the spaces around the equals sign.
    const auto xml = LocalizationExporter::ConvertTsvToXml("KEY\tEN \tRU\r\nlevel\tLevel\tУровень\r\n");
    ASSERT_TRUE(xml);
    EXPECT_EQ(*xml, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Localization>\n\t<Section>"
                    "\n\t\t<TextKey name = \"level\">\n\t\t\t<EN>Level</EN>\n\t\t\t<RU>Уровень</RU>\n\t\t</TextKey>"
                    "\n\t</Section>\n</Localization>");
}

TEST(LocalizationExporter, RoundTripKeepsEveryText) {
    const auto csv = LocalizationExporter::ConvertXmlToCsv(kTable);
    ASSERT_TRUE(csv);
    // A spreadsheet saves the sheet with tabs and Windows line ends.
    std::string tsv;
    // Every semicolon can be taken as a separator here, because no text in kTable holds one once
    // its entities are decoded.
    for (char c : *csv) {
        if (c == ';')
            tsv += '\t';
        else if (c == '\n')
            tsv += "\r\n";
        else
            tsv += c;
    }
    const auto xml = LocalizationExporter::ConvertTsvToXml(tsv);
    ASSERT_TRUE(xml);
    // Compares looked-up texts instead of the XML itself, since the writer lays out its elements
    // differently from kTable.
    for (const char* language : {"EN", "RU"})
        for (const char* key : {"level", "dm_place", "claim"})
            EXPECT_EQ(Texts(*xml, language, key), Texts(kTable, language, key)) << language << " " << key;
    // Comparing against a fixed text matters, because two failed lookups would both return the key
    // and still be equal.
    EXPECT_EQ(Texts(*xml, "EN", "claim"), "Claim {0} <sprite=0> & go");
    // And the table exports to the same sheet again.
    EXPECT_EQ(LocalizationExporter::ConvertXmlToCsv(*xml), csv);
}

TEST(LocalizationExporter, KeysAndTextsThatLookLikeMarkupStayText) {
    // A quote in a key, a closing tag in a cell and an entity typed as plain characters must all
    // be escaped when written. If the cell were pasted in raw, its DE part would become a real
    // element.
    const auto xml =
        LocalizationExporter::ConvertTsvToXml("KEY\tEN\na\"b\t</EN><DE>injected</DE>\nentity\tR&amp;D &lt;3\n");
    ASSERT_TRUE(xml);
    EXPECT_EQ(Texts(*xml, "EN", "a\"b"), "</EN><DE>injected</DE>");
    // Getting the key back shows that the row has no German text.
    EXPECT_EQ(Texts(*xml, "DE", "a\"b"), "a\"b");
    // The cell's "&amp;" is five literal characters, so its ampersand has to be escaped once more
    // to read back unchanged.
    EXPECT_EQ(Texts(*xml, "EN", "entity"), "R&amp;D &lt;3");
}

// The repeated key gives no sheet at all, not one with the remaining key b in it.
TEST(LocalizationExporter, DuplicateKeyStopsTheExport) {
    engine::LogCapture log;
    const auto csv = LocalizationExporter::ConvertXmlToCsv(
        R"(<Localization><Section><TextKey name="a"><EN>1</EN></TextKey><TextKey name="a"><EN>2</EN></TextKey>
           <TextKey name="b"><EN>3</EN></TextKey></Section></Localization>)");
    EXPECT_FALSE(csv);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LocalizationExporter: TextKey duplicate! a"));
}

// The error is a fragment to look for in the log, not the whole message.
struct BadTableCase {
    const char* name;
    const char* xml;
    const char* error;
};

class LocalizationExportErrorTest : public testing::TestWithParam<BadTableCase> {};

TEST_P(LocalizationExportErrorTest, GivesNothingAndSaysWhy) {
    engine::LogCapture log;
    EXPECT_FALSE(LocalizationExporter::ConvertXmlToCsv(GetParam().xml));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, GetParam().error));
}

// Semicolons and line breaks separate cells and rows in the sheet, so a text such as "a;b" would
// shift every later cell of its row. The exporter refuses these instead of quoting them.
INSTANTIATE_TEST_SUITE_P(
    Table, LocalizationExportErrorTest,
    testing::Values(BadTableCase{"Malformed", "<Localization><Section>",
                                 "LocalizationExporter: the table is not well-formed XML"},
                    BadTableCase{"SemicolonInText", R"(<L><S><TextKey name="k"><EN>a;b</EN></TextKey></S></L>)",
                                 "EN text of k holds a semicolon"},
                    BadTableCase{"LineBreakInText", "<L><S><TextKey name=\"k\"><EN>a\nb</EN></TextKey></S></L>",
                                 "EN text of k holds a semicolon or a line break"},
                    BadTableCase{"SemicolonInKey", R"(<L><S><TextKey name="k;x"><EN>a</EN></TextKey></S></L>)",
                                 "TextKey k;x holds"}),
    testnames::ByName());

TEST(LocalizationExporter, GapsInTheTableBecomeEmptyCellsWithAWarning) {
    engine::LogCapture log;
    const auto csv = LocalizationExporter::ConvertXmlToCsv(
        R"(<L><S><TextKey name="a"><EN>A</EN><RU>А</RU><RU>second</RU></TextKey><TextKey name="b"><RU>Б</RU></TextKey></S></L>)");
    ASSERT_TRUE(csv);
    // Key b has no English text, yet its cell stays as an empty one, "b;;Б", so the Russian text
    // remains in the RU column. For key a the first Russian text wins over the second.
    EXPECT_EQ(*csv, "KEY;EN;RU\na;A;А\nb;;Б");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "TextKey b has no EN text"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "TextKey a has more than one RU text"));
}

TEST(LocalizationExporter, SheetQuirks) {
    engine::LogCapture log;
    // Trailing tab in the header, an empty line, a short row, a row without key and a repeated key.
    const auto xml = LocalizationExporter::ConvertTsvToXml("KEY\tEN\tRU\t\n"
                                                           "level\tLevel\tУровень\n"
                                                           "\n"
                                                           "short\tOnly English\n"
                                                           "\tno key\tнет\n"
                                                           "level\tStage\tЭтап\n");
    ASSERT_TRUE(xml);
    // The later row's texts replace the earlier ones, although the key keeps its first position in
    // the table.
    EXPECT_EQ(Texts(*xml, "EN", "level"), "Stage");
    EXPECT_EQ(Texts(*xml, "RU", "level"), "Этап");
    EXPECT_EQ(Texts(*xml, "EN", "short"), "Only English");
    // The missing Russian cell does not borrow the English text; the lookup gives the key.
    EXPECT_EQ(Texts(*xml, "RU", "short"), "short");
    EXPECT_EQ(xml->find("no key"), std::string::npos);
    EXPECT_LT(xml->find("\"level\""), xml->find("\"short\"")) << "a repeated key keeps its first place";
    // Line numbers count the header and the empty line: the header is 1, level is 2, the empty
    // line is 3, so the short row is 4.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "line 4 (short) is short"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "line 5 has no key"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "line 6 repeats the key level"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST(LocalizationExporter, SheetWithoutUsableHeaderIsRefused) {
    engine::LogCapture log;
    EXPECT_FALSE(LocalizationExporter::ConvertTsvToXml(""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LocalizationExporter: the sheet has no header line"));
    // Header cells become XML element names, so a space inside a code or an angle bracket makes
    // the whole sheet unusable. Spaces around a code are only trimmed, as in the "EN " header
    // above.
    EXPECT_FALSE(LocalizationExporter::ConvertTsvToXml("KEY\tEN\tR U\nk\ta\tb"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'R U' is not a usable language code"));
    EXPECT_FALSE(LocalizationExporter::ConvertTsvToXml("KEY\t<EN>\nk\ta"));
}

// A scratch output folder per test.
class LocalizationExporterFilesTest : public testing::Test {
protected:
    // The parent of the output folder. It gives escaping paths somewhere to land where a test can
    // look for them, and it is removed with everything in it.
    fs::path root;
    fs::path folder;
    LocalizationExporter exporter;

    // The folder carries the test's name, so tests running side by side do not share files.
    // Removing it first clears what an interrupted run may have left.
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        root = fs::path(POND_TEST_BINARY_DIR) / "localization_exporter" / info->name();
        fs::remove_all(root);
        folder = root / "out";
        fs::create_directories(folder);
        exporter.outputFolder = folder;
        exporter.xmlFile = kTable;
        exporter.tsvFile = "KEY\tEN\nlevel\tLevel";
    }
    void TearDown() override { fs::remove_all(root); }

    // Opens in binary mode so line ends are compared as written. A file that cannot be opened
    // reads as an empty string.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(LocalizationExporterFilesTest, WritesInsideTheFolder) {
    // SetUp does not create the "sheets" folder, so the exporter has to make it.
    exporter.csvFilePath = "sheets/strings.csv";
    exporter.xmlPath = "Strings.xml";
    EXPECT_TRUE(exporter.XmlToCSV());
    EXPECT_TRUE(exporter.TSVToXml());
    EXPECT_EQ(Read(folder / "sheets" / "strings.csv"), *LocalizationExporter::ConvertXmlToCsv(kTable));
    EXPECT_EQ(Texts(Read(folder / "Strings.xml"), "EN", "level"), "Level");
    // No partly written file may stay beside the finished one.
    EXPECT_FALSE(fs::exists(folder / "Strings.xml.part"));
}

TEST_F(LocalizationExporterFilesTest, PathsOutsideTheFolderAreRefused) {
    fs::create_directories(root / "elsewhere");
    // A link inside the output folder that leads out of it. The path "link/escape.csv" looks
    // harmless as text, so the check has to follow links.
    fs::create_symlink(root / "elsewhere", folder / "link");
    // "sub/../../escape.csv" goes down one level and up two, ending beside the output folder. The
    // empty path and "." name the folder itself and not a file in it.
    const std::vector<std::string> refused{
        "../escape.csv", "sub/../../escape.csv", (root / "escape.csv").string(), "", ".", "link/escape.csv"};
    for (const std::string& path : refused) {
        // A new capture for each path, so the error logged for one path cannot satisfy the check
        // for the next.
        engine::LogCapture log;
        exporter.csvFilePath = path;
        EXPECT_FALSE(exporter.XmlToCSV()) << path;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LocalizationExporter: ")) << path;
    }
    EXPECT_FALSE(fs::exists(root / "escape.csv"));
    EXPECT_FALSE(fs::exists(root / "elsewhere" / "escape.csv"));
    // Going down and back up inside the folder is fine.
    exporter.csvFilePath = "sub/../inside.csv";
    EXPECT_TRUE(exporter.XmlToCSV());
    EXPECT_TRUE(fs::exists(folder / "inside.csv"));
}

TEST_F(LocalizationExporterFilesTest, FailedConversionLeavesTheOldFile) {
    exporter.csvFilePath = "strings.csv";
    ASSERT_TRUE(exporter.XmlToCSV());
    const std::string before = Read(folder / "strings.csv");
    engine::LogCapture log;
    // The repeated key makes the conversion fail after a good file has been written, so this pins
    // that the old file is not emptied or replaced before there is a new sheet.
    exporter.xmlFile = "<Localization><Section><TextKey name=\"a\"/><TextKey name=\"a\"/></Section></Localization>";
    EXPECT_FALSE(exporter.XmlToCSV());
    EXPECT_EQ(Read(folder / "strings.csv"), before);
}

TEST_F(LocalizationExporterFilesTest, NoFolderNoWrite) {
    engine::LogCapture log;
    // An empty folder must stop the write; it must not be read as the current working directory.
    exporter.outputFolder.clear();
    exporter.csvFilePath = "strings.csv";
    EXPECT_FALSE(exporter.XmlToCSV());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LocalizationExporter: no output folder"));
}

} // namespace
