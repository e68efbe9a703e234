// Authored levels: the shipped file reads, and a broken one fails with an error that names the field.
#include "app/LevelData.h"

#include "engine/content/Content.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A small valid level; each case below breaks one thing in it.
std::string Level(const std::string& pool = R"({"shape": "circle", "radius": 12})",
                  const std::string& units = R"([{"position": [0, 0, 5], "circleRadius": 1}, {"position": [0, 0, -5], "circleRadius": 1}])",
                  const std::string& extra = "") {
    // The arguments are spliced in as raw JSON text, so each must be a complete value. `extra`
    // lands between the boosters' closing brace and the level's own, so a non-empty one has to
    // start with a comma, as in `, "foamField": {...}`.
    return R"({"levels": [{"id": 1, "name": "Test", "pool": )" + pool +
           R"(, "colors": {"water": "#3399FF", "foam": "#FFFFFF", "sky": "#AACCFF", "wall": "#FFFFFF", "ground": "#33AA33"},
             "units": {"spawnZones": )" + units + R"(},
             "toys": {"toysCount": 10, "spawnZones": [{"position": [0, 0, 0], "circleRadius": 3}]},
             "boosters": {"toysCount": 2, "powerupIds": [1, 2], "spawnZones": [{"position": [2, 0, 2], "circleRadius": 1}]})" +
           extra + "}]}";
}

// Runs parsing and level reading in one try block, so bad JSON and a bad field both come back as
// the message. Only ContentError is caught: another exception type escapes and fails the calling
// test. An empty result means the text was read.
std::string ErrorOf(const std::string& text) {
    try {
        // The name is passed along with the text because BrokenLevelsNameTheField expects to find
        // it in each message.
        engine::ContentFile file = engine::ContentFile::Parse(text, "content/levels.json");
        pond::ReadLevels(file.root());
    } catch (const engine::ContentError& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(LevelData, ShippedLevelsRead) {
    engine::ContentFile file = engine::ContentFile::Load("levels.json");
    const auto levels = pond::ReadLevels(file.root());
    // Fatal on purpose: with an empty list the loop below would check nothing and the test would
    // pass.
    ASSERT_GE(levels.size(), 5u);
    for (const auto& level : levels) {
        // From 4 to 7 zones, both included, is asked of shipped levels only. The reader accepts
        // fewer, as the two-zone default of Level() shows.
        EXPECT_GE(level.units.GetSpawnZonesCount(), 4) << level.name;
        EXPECT_LE(level.units.GetSpawnZonesCount(), 7) << level.name;
        EXPECT_GT(level.toys.GetToysCount(), 0) << level.name;
    }
}

TEST(LevelData, ValidLevelReads) {
    // Proves the base text good, so that a failure in the broken cases comes from the one thing
    // each changes. Comparing with "" also prints the reader's message when it does not.
    EXPECT_EQ(ErrorOf(Level()), "");
}

TEST(LevelData, BrokenLevelsNameTheField) {
    struct Case {
        const char* what;
        std::string text;
        // Path expected in the message, with indices from zero. The dry-land case has zones at z =
        // 5 and z = 40 in a pool of radius 12, so the second is at fault and the path ends in [1].
        const char* field;
    };
    // Default arguments can only be left off from the end, so a case that breaks `extra` has to
    // repeat the valid pool and units.
    const Case cases[] = {
        {"unknown pool shape", Level(R"({"shape": "star", "radius": 12})"), "levels[0].pool.shape"},
        {"tiny pool", Level(R"({"shape": "circle", "radius": 1})"), "levels[0].pool.radius"},
        {"one unit zone", Level(R"({"shape": "circle", "radius": 12})", R"([{"position": [0, 0, 0], "circleRadius": 1}])"),
         "levels[0].units.spawnZones"},
        {"unit zone on dry land",
         Level(R"({"shape": "circle", "radius": 12})",
               R"([{"position": [0, 0, 5], "circleRadius": 1}, {"position": [0, 0, 40], "circleRadius": 1}])"),
         "levels[0].units.spawnZones[1]"},
        {"bad obstacle", Level(R"({"shape": "circle", "radius": 12})",
                               R"([{"position": [0, 0, 5], "circleRadius": 1}, {"position": [0, 0, -5], "circleRadius": 1}])",
                               R"(, "obstacles": [{"type": "cloud", "center": [0, 0, 0]}])"),
         "levels[0].obstacles[0].type"},
        {"gate weight 0", Level(R"({"shape": "circle", "radius": 12})",
                                R"([{"position": [0, 0, 5], "circleRadius": 1}, {"position": [0, 0, -5], "circleRadius": 1}])",
                                R"(, "math": {"objectsCount": 2, "points": [[1, 0, 1]], "templates": [{"ids": [10], "weight": 0}]})"),
         "levels[0].math.templates[0].weight"},
        {"foam grid of half a column", Level(R"({"shape": "circle", "radius": 12})",
                                R"([{"position": [0, 0, 5], "circleRadius": 1}, {"position": [0, 0, -5], "circleRadius": 1}])",
                                R"(, "foamField": {"gridSize": [10.5, 4]})"),
         "levels[0].foamField.gridSize"},
        {"foam block of no size", Level(R"({"shape": "circle", "radius": 12})",
                                R"([{"position": [0, 0, 5], "circleRadius": 1}, {"position": [0, 0, -5], "circleRadius": 1}])",
                                R"(, "foamField": {"gridSize": [10, 4], "blockSize": 0})"),
         "levels[0].foamField.blockSize"},
        {"negative foam jitter", Level(R"({"shape": "circle", "radius": 12})",
                                R"([{"position": [0, 0, 5], "circleRadius": 1}, {"position": [0, 0, -5], "circleRadius": 1}])",
                                R"(, "foamField": {"gridSize": [10, 4], "randomOffset": [0, -1, 0]})"),
         "levels[0].foamField.randomOffset"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.text);
        // A text that reads without error yields "", where neither search finds anything, so a
        // wrongly accepted level fails both checks.
        EXPECT_NE(error.find("content/levels.json"), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << c.what << ": " << error;
    }
}
