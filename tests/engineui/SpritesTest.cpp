/*
 * Checks how sprite and font material tables are read from JSON, both from the content folder and
 * from text written in the tests. Parse throws a ContentError that names the file and the field,
 * while LoadFile logs the error, returns false and leaves the table as it was. Cases that name
 * ui/coin.png rely on that picture being present and 64 x 64 in size.
 */
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/UiFontMaterials.h"
#include "engine/ui/UiSprites.h"

#include <gtest/gtest.h>

namespace {

TEST(SpriteTable, AuthoredFileLoadsShapesAndPictures) {
    engine::World world;
    // Started before the tables are fetched from the world, so that an error logged while they
    // load is counted.
    engine::LogCapture capture;
    const engine::UiSprites& table = world.Get<engine::UiSprites>();
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
    const engine::UiSprite* coin = table.Find("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->picture());
    EXPECT_EQ(coin->pixelSize, glm::vec2(64.0f, 64.0f));
    // A picture sprite stores an index into texturePaths. The bound is asserted first because the
    // next check indexes with it.
    ASSERT_LT(coin->texture, table.texturePaths().size());
    glm::ivec2 size;
    EXPECT_TRUE(engine::ReadPngSize(table.texturePaths()[coin->texture], size));
    ASSERT_NE(table.Find("star"), nullptr);
    EXPECT_EQ(table.Find("star")->kind, engine::UiQuadKind::Star);
    EXPECT_EQ(table.Find("missing"), nullptr);

    // Still zero after the lookup of "missing": an unknown name gives null and logs nothing.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
    EXPECT_NE(world.Get<engine::UiFontMaterials>().Find("gold"), nullptr);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
}

// A region is x, y, width, height in pixels. Divided by the 64 pixel picture, 32 becomes 0.5, the
// right edge 32 + 32 becomes 1 and the height 16 becomes 0.25. The aspect is that of the region,
// 32 / 16 = 2, not that of the square picture.
TEST(SpriteTable, RegionsAndBordersBecomeTextureCoordinates) {
    const auto file = engine::ContentFile::Parse(
        R"({"sprites": {"half": {"picture": "ui/coin.png", "region": [32, 0, 32, 16], "border": [4, 2, 4, 2]}}})",
        "ui/sprites.json");
    const engine::UiSprites table = engine::UiSprites::Parse(file.root());
    const engine::UiSprite* s = table.Find("half");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->uvMin, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(s->uvMax, glm::vec2(1.0f, 0.25f));
    EXPECT_FLOAT_EQ(s->aspect(), 2.0f);
    EXPECT_TRUE(s->hasBorder());
}

struct BadCase {
    const char* name;
    const char* json;
    // A part of the expected error text; the test searches for it, so the wording around it may
    // change freely.
    const char* message;
};

class BadSpriteTable : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadSpriteTable, NamesTheFileAndTheField) {
    const BadCase& c = GetParam();
    // Kept outside the try block: only an error thrown by UiSprites::Parse may satisfy the test.
    const auto file = engine::ContentFile::Parse(c.json, "ui/sprites.json");
    try {
        engine::UiSprites::Parse(file.root());
        // FAIL returns from the test at once, so reaching this line means that bad input was
        // accepted.
        FAIL() << "no error";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("ui/sprites.json"), std::string::npos) << e.what();
    }
}

// The numbers sit past the limits of the 64 pixel picture: a region from 40 with width 32 ends at
// 72, and two opposite borders of 40 add up to 80. NotAPng names a content file of another type,
// so the check must look at what the file holds and not just whether it exists.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSpriteTable,
    ::testing::Values(
        BadCase{"NoTable", R"({"shapes": {}})", "field 'sprites': missing"},
        BadCase{"UnknownShape", R"({"sprites": {"a": {"shape": "hexagon"}}})", "field 'sprites.a.shape': unknown shape 'hexagon'"},
        BadCase{"NeitherShapeNorPicture", R"({"sprites": {"a": {}}})", "field 'sprites.a.shape': missing"},
        BadCase{"MissingPicture", R"({"sprites": {"a": {"picture": "ui/none.png"}}})", "'ui/none.png' is missing or not a PNG"},
        BadCase{"NotAPng", R"({"sprites": {"a": {"picture": "ui/sprites.json"}}})", "not a PNG picture"},
        BadCase{"PathOutsideContent", R"({"sprites": {"a": {"picture": "../etc/passwd"}}})", "a path inside the content folder"},
        BadCase{"AbsolutePath", R"({"sprites": {"a": {"picture": "/etc/passwd"}}})", "a path inside the content folder"},
        BadCase{"RegionOutside", R"({"sprites": {"a": {"picture": "ui/coin.png", "region": [40, 0, 32, 32]}}})",
                "field 'sprites.a.region': region outside the 64x64 picture"},
        BadCase{"BordersTooWide", R"({"sprites": {"a": {"picture": "ui/coin.png", "border": [40, 0, 40, 0]}}})",
                "field 'sprites.a.border': borders must"},
        BadCase{"RingWithoutThickness", R"({"sprites": {"a": {"shape": "ring", "thickness": 0}}})",
                "field 'sprites.a.thickness': expected a thickness above 0"},
        BadCase{"StarInnerOutOfRange", R"({"sprites": {"a": {"shape": "star", "inner": 1.5}}})", "field 'sprites.a.inner'"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(SpriteTable, ABadFileIsLoggedAndKeepsTheTableItHad) {
    engine::UiSprites table;
    ASSERT_TRUE(table.LoadFile("ui/sprites.json"));
    const std::size_t count = table.size();
    // Started after the good load, so the single error counted below belongs to the failed one.
    engine::LogCapture capture;
    EXPECT_FALSE(table.LoadFile("ui/no_such_file.json"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
    // Compared by size: a table cleared before the failing read would show 0 here.
    EXPECT_EQ(table.size(), count);
}

TEST(FontMaterials, BadFieldsNameTheFileAndTheField) {
    const auto file = engine::ContentFile::Parse(R"({"materials": {"gold": {"outlineColor": "yellow"}}})",
                                                 "ui/font_materials.json");
    try {
        engine::UiFontMaterials::Parse(file.root());
        FAIL() << "no error";
    } catch (const engine::ContentError& e) {
        // File and field are searched for as one string, which also fixes their order in the
        // message. The field path includes the material's name, so a reader can find the entry.
        EXPECT_NE(std::string(e.what()).find("ui/font_materials.json: field 'materials.gold.outlineColor'"),
                  std::string::npos)
            << e.what();
    }
}

} // namespace
