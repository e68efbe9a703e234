/*
 * Exercises reading JSON content: successful reads, the exact text of errors, and loading from
 * disk. One document, kDoc, feeds both the error table and the value tests, so its fields and the
 * expected results have to change together. Each error case hands a lambda the root of a fresh
 * parse and compares the complete exception text, while parser and file failures are matched by
 * message prefix, since the rest may vary. Tests that need real files write them to a temporary
 * directory and point the content root there for one inner scope.
 */
#include "TestFiles.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

using engine::ContentError;
using engine::ContentFile;
using engine::JsonView;

// Several values sit on a limit the cases depend on: "big" exceeds a 32-bit int (2147483647) but
// fits a float, while "huge" fits a double but not a float (about 3.4e38). The second level has a
// string id and no speed, which gives the nested wrong-type and missing-field cases their targets.
const char* kDoc = R"({
  "name": "pool",
  "count": 3,
  "whole": 4.0,
  "ratio": 0.5,
  "on": true,
  "big": 5000000000,
  "huge": 1e300,
  "pos": [1, 2, 3],
  "colour": "#FF000080",
  "levels": [ {"id": 1, "speed": 2.5}, {"id": "two"} ],
  "curve": [[0, 0], [1, 2]]
})";

// One failing read: the lambda must throw ContentError, and the message is compared in full, so
// changing any wording in the reader means changing the rows here.
struct ErrorCase {
    const char* name;
    std::function<void(const JsonView&)> read;
    std::string message;
};
// GoogleTest finds this overload through the argument's namespace, so it has to stay beside
// ErrorCase; without it a failure would print the struct's raw bytes instead of the case name.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class ContentErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ContentErrors, NameTheFileAndTheFieldPath) {
    // The second argument is the label the expected messages start with; the text being parsed
    // comes from kDoc.
    ContentFile f = ContentFile::Parse(kDoc, "content/test.json");
    try {
        GetParam().read(f.root());
        // Reached only when the read returned normally. An exception of another type passes the
        // handler below and is reported by the framework as a failure.
        FAIL() << "no error for " << GetParam().name;
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// Paths join keys with dots and put indices in brackets, so v["levels"][1].Int("id") reports
// levels[1].id. When a parent has the wrong type the parent is named instead: v["count"]["x"]
// blames count, because 3 cannot have fields.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentErrors,
    ::testing::Values(
        ErrorCase{"missing field", [](const JsonView& v) { v.Int("absent"); },
                  "content/test.json: field 'absent': missing"},
        ErrorCase{"wrong type deep inside", [](const JsonView& v) { v["levels"][1].Int("id"); },
                  "content/test.json: field 'levels[1].id': expected an integer, found a string"},
        // Two equal elements: the path names the one that was read.
        ErrorCase{"second of two equal elements",
                  [](const JsonView&) {
                      // Both elements hold the same content, so a path found by comparing values
                      // would stop at a[0]; expecting a[1] forces the position to be tracked.
                      const ContentFile g = ContentFile::Parse(R"({"a": [{"id": "x"}, {"id": "x"}]})", "content/test.json");
                      g.root()["a"][1].Int("id");
                  },
                  "content/test.json: field 'a[1].id': expected an integer, found a string"},
        ErrorCase{"view made inside a document with its own path",
                  [](const JsonView& v) { JsonView(v.raw()["levels"], "content/test.json", "pool.levels")[1].Int("id"); },
                  "content/test.json: field 'pool.levels[1].id': expected an integer, found a string"},
        ErrorCase{"missing array element", [](const JsonView& v) { v["levels"][5]; },
                  "content/test.json: field 'levels[5]': missing"},
        ErrorCase{"missing field in an element", [](const JsonView& v) { v["levels"][1].Float("speed"); },
                  "content/test.json: field 'levels[1].speed': missing"},
        ErrorCase{"object expected", [](const JsonView& v) { v["count"]["x"]; },
                  "content/test.json: field 'count': expected an object, found an integer"},
        ErrorCase{"integer out of range", [](const JsonView& v) { v.Int("big"); },
                  "content/test.json: field 'big': integer out of range"},
        ErrorCase{"huge float as integer", [](const JsonView& v) { v.Int("huge"); },
                  "content/test.json: field 'huge': integer out of range"},
        ErrorCase{"huge float as float", [](const JsonView& v) { v.Float("huge"); },
                  "content/test.json: field 'huge': number out of range"},
        ErrorCase{"fraction as integer", [](const JsonView& v) { v.Int("ratio"); },
                  "content/test.json: field 'ratio': expected an integer, found a number"},
        ErrorCase{"bool expected", [](const JsonView& v) { v.Bool("count"); },
                  "content/test.json: field 'count': expected true or false, found an integer"},
        ErrorCase{"vector of wrong size", [](const JsonView& v) { v["levels"].AsVec3(); },
                  "content/test.json: field 'levels': expected [x, y, z]"},
        ErrorCase{"bad colour", [](const JsonView& v) { v["name"].AsColor(); },
                  "content/test.json: field 'name': expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
        ErrorCase{"top level", [](const JsonView& v) { v[0]; },
                  "content/test.json: top level: expected an array, found an object"},
        // A section replaced by a number must not read as "absent, take the default".
        ErrorCase{"optional field of a number", [](const JsonView& v) { v["count"].Int("x", 1); },
                  "content/test.json: field 'count': expected an object, found an integer"},
        ErrorCase{"optional field of wrong type", [](const JsonView& v) { v.Float("name", 1.0f); },
                  "content/test.json: field 'name': expected a number, found a string"},
        ErrorCase{"below the stated range", [](const JsonView& v) { v.Int("count", {5, 10}); },
                  "content/test.json: field 'count': must be between 5 and 10, found 3"},
        ErrorCase{"optional above the stated range", [](const JsonView& v) { v.Float("ratio", 1.0f, {0.0f, 0.25f}); },
                  "content/test.json: field 'ratio': must be between 0 and 0.25, found 0.5"},
        ErrorCase{"beyond any authored magnitude", [](const JsonView& v) { v.Float("big"); },
                  "content/test.json: field 'big': must be between -1e+06 and 1e+06, found 5e+09"},
        // Gathered fields fail as the view does.
        ErrorCase{"gathered: missing field", [](const JsonView& v) { engine::JsonFields(v["levels"][1]).Float("speed"); },
                  "content/test.json: field 'levels[1].speed': missing"},
        ErrorCase{"gathered: wrong type", [](const JsonView& v) { engine::JsonFields(v).Bool("count", false); },
                  "content/test.json: field 'count': expected true or false, found an integer"},
        ErrorCase{"gathered: not an object", [](const JsonView& v) { engine::JsonFields{v["count"]}; },
                  "content/test.json: field 'count': expected an object, found an integer"},
        ErrorCase{"gathered with allowed keys: not an object",
                  [](const JsonView& v) { engine::JsonFields(v["pos"], {"x"}); },
                  "content/test.json: field 'pos': expected an object"},
        ErrorCase{"gathered with allowed keys: unknown field",
                  [](const JsonView& v) { engine::JsonFields(v["levels"][0], {"id"}); },
                  "content/test.json: field 'levels[0].speed': unknown field"}));

// Gathered fields read what the view reads, small objects and objects too large to keep alike.
TEST(Content, GatheredFieldsReadAsTheView) {
    // Builds {"k0": 0, "k1": 1, ...} up to k39, with a comma before every entry but the first.
    // Each value equals its key's number, so a lookup that lands on the wrong entry shows up as a
    // wrong number.
    std::string wide = "{";
    for (int i = 0; i < 40; ++i) wide += (i ? ", " : "") + ("\"k" + std::to_string(i) + "\": " + std::to_string(i));
    wide += "}";
    const ContentFile doc = ContentFile::Parse(kDoc, "content/test.json");
    const ContentFile many = ContentFile::Parse(wide, "content/wide.json");
    const engine::JsonFields f(doc.root());
    EXPECT_TRUE(f.Has("ratio"));
    // "rati" is a prefix of "ratio" and the empty string is a prefix of every key, so a comparison
    // limited to the requested length would wrongly find both.
    EXPECT_FALSE(f.Has("rati"));
    EXPECT_FALSE(f.Has(""));
    EXPECT_EQ(f.String("name"), "pool");
    // The fallback 7 differs from the stored 3, so returning the default for a field that is
    // present would fail here.
    EXPECT_EQ(f.Int("count", 7), 3);
    EXPECT_EQ(f.Int("absent", 7), 7);
    EXPECT_FLOAT_EQ(f.Float("ratio", 2.0f), 0.5f);
    EXPECT_TRUE(f.Bool("on", false));
    EXPECT_EQ(f.String("absent", "x"), "x");
    EXPECT_EQ(f["levels"][0].Int("id"), 1);
    // Compares addresses, not values: the gathered fields must lead to the same JSON node as the
    // view, not to a copy of it.
    EXPECT_EQ(&f["pos"].raw(), &doc.root()["pos"].raw());
    const engine::JsonFields w(many.root());
    for (int i = 0; i < 40; ++i) EXPECT_EQ(w.Int("k" + std::to_string(i)), i) << i;
    // One past the last key, k39.
    EXPECT_FALSE(w.Has("k40"));
}

TEST(Content, ReadsValues) {
    ContentFile f = ContentFile::Parse(kDoc, "content/test.json");
    JsonView v = f.root();
    EXPECT_EQ(v.String("name"), "pool");
    EXPECT_EQ(v.Int("count"), 3);
    EXPECT_EQ(v.Int("whole"), 4) << "whole numbers written with a decimal point are integers";
    EXPECT_FLOAT_EQ(v.Float("count"), 3.0f);
    EXPECT_TRUE(v.Bool("on"));
    EXPECT_EQ(v.Int("absent", 9), 9);
    EXPECT_EQ(v.String("absent", "x"), "x");
    EXPECT_EQ(v["pos"].AsVec3(), glm::vec3(1, 2, 3));
    // The digits are read in pairs: FF is 255, giving red 255/255 = 1, and the final 80 is
    // hexadecimal for 128, giving alpha 128/255, about 0.502.
    glm::vec4 c = v["colour"].AsColor();
    EXPECT_FLOAT_EQ(c.x, 1.0f);
    EXPECT_NEAR(c.w, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(v["levels"].size(), 2u);
    EXPECT_EQ(v["levels"][1].path(), "levels[1]");
    // Keys without tangents make straight segments.
    EXPECT_NEAR(v["curve"].AsCurve().Evaluate(0.25f), 0.5f, 1e-5f);
}

TEST(Content, ViewsOutliveTheirFile) {
    // The ContentFile is a temporary that is destroyed at the end of this statement, so the view
    // itself has to keep the parsed document alive for the read that follows.
    JsonView levels = ContentFile::Parse(kDoc, "content/test.json").root()["levels"];
    EXPECT_EQ(levels[0].Int("id"), 1);
}

TEST(Content, MalformedAndMissingFilesAreContentErrors) {
    try {
        // The text stops right after the colon, before any value.
        ContentFile::Parse("{ \"a\": ", "content/broken.json");
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_THAT(e.what(), ::testing::StartsWith("content/broken.json: not valid JSON"));
    }
    try {
        // The first argument is the path to open and the second the name to report; the error must
        // carry the reported name, not the path on disk.
        ContentFile::LoadPath("/nonexistent/dir/x.json", "content/x.json");
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_THAT(e.what(), ::testing::StartsWith("content/x.json: cannot open"));
    }
    // A file object that never loaded anything must still give a root whose reads throw
    // ContentError.
    ContentFile never;
    EXPECT_THROW(never.root().Int("a"), ContentError);
}

TEST(Content, EveryParserFailureIsAContentErrorNamingTheFile) {
    // The brackets balance, so only the nesting depth is wrong with this text; a parser that
    // recursed once per level could run out of stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // 1e400 is beyond the largest double (about 1.8e308), and the byte 0xFF can never occur in
    // UTF-8. The last two texts are an empty one and an array that is never closed.
    for (const std::string& text : {std::string(R"({"a": 1e400})"), std::string("{\"a\": \"\xff\"}"), deep,
                                   std::string(""), std::string("[1, 2")}) {
        try {
            ContentFile::Parse(text, "content/bad.json");
            // Unlike FAIL, this does not leave the test, so the remaining texts are still tried.
            // The cut to 40 characters keeps the 200000-character text out of the output.
            ADD_FAILURE() << "accepted: " << text.substr(0, 40);
        } catch (const ContentError& e) {
            EXPECT_THAT(e.what(), ::testing::StartsWith("content/bad.json: ")) << text.substr(0, 40);
        }
    }
}

TEST(Content, AnOptionalFileFallsBackWithOneLineNamingTheFileAndField) {
    const testfiles::TempDir dir("pond-content-optional");
    dir.Write("bad.json", R"({"count": -4})");
    // Has to exist before the loads below, because their error lines are checked after the inner
    // scope has ended.
    engine::LogCapture log;
    {
        const testfiles::ContentRootGuard root(dir.path());
        // Shared by both loads: in bad.json the count of -4 lies outside 0 to 10 and throws, while
        // missing.json fails before any field is read. The different fallbacks, 7 and 8, tie each
        // result to its own call.
        auto read = [](const JsonView& v) { return v.Int("count", {0, 10}); };
        EXPECT_EQ(engine::LoadOptional("bad.json", "Owner", "using 7", read, [] { return 7; }), 7);
        EXPECT_EQ(engine::LoadOptional("missing.json", "Owner", "using 8", read, [] { return 8; }), 8);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Owner: content/bad.json: field 'count': must be between 0 and 10, found -4; using 7"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Owner: content/missing.json: cannot open"));
}

TEST(Content, LoadsFromTheContentRoot) {
    const testfiles::TempDir dir("pond-content");
    dir.Write("t.json", R"({"k": 5})");
    const std::filesystem::path before = engine::ContentRoot();
    {
        const testfiles::ContentRootGuard root(dir.path());
        ContentFile f = ContentFile::Load("t.json");
        // The reported name gains the "content/" prefix although the load was given just "t.json"
        // and the directory on disk is called something else.
        EXPECT_EQ(f.name(), "content/t.json");
        EXPECT_EQ(f.root().Int("k"), 5);
    }
    // The guard's scope has closed, so the earlier root must be back; otherwise tests that run
    // later would load from this test's directory.
    EXPECT_EQ(engine::ContentRoot(), before);
}

} // namespace
