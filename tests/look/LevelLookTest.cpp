/*
 * Checks how look settings in JSON become colour sets, toy turn limits and foam assets, and how
 * levels, toys and units then use them. Read takes parsed settings together with the levels' own
 * data and throws on a bad field, while Load logs a broken file and falls back to the levels' own
 * colours. The fixture reads settings, builds the foam assets and then creates a level from a
 * template, so that the finished level can be asked for its colours and sky.
 */
#include "TestFiles.h"
#include "CaseNames.h"
#include "app/GameAssets.h"
#include "app/LevelLook.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/look/RandomRotator.h"
#include "game/match/GameLevelMono.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace PR = Talvik::PondRush;

// Water, foam and sky differ, so a mix-up between them shows. The second level is a copy with
// another id and name, hence the same colours.
std::vector<pond::LevelData> TwoLevels() {
    pond::LevelData a;
    a.id = 1;
    a.name = "A";
    a.water = {0.1f, 0.2f, 0.3f, 1.0f};
    a.foam = {0.9f, 0.9f, 0.9f, 1.0f};
    a.sky = {0.5f, 0.6f, 0.7f, 1.0f};
    pond::LevelData b = a;
    b.id = 2;
    b.name = "B";
    return {a, b};
}

// The parsed file and the level list are gone when this returns, so the looks must not keep
// references into either. An error thrown by Read passes through to the caller.
void ReadText(pond::LevelLooks& looks, const std::string& text) {
    const engine::ContentFile file = engine::ContentFile::Parse(text, "content/look.json");
    looks.Read(file.root(), TwoLevels());
}

TEST(LevelLooksTest, TheShippedFileGivesEveryLevelASetAndTheToysATurn) {
    engine::MemoryStore store;
    pond::GameAssets assets(store);
    pond::LevelLooks looks;
    engine::LogCapture log;
    looks.Load(assets.look, assets.levels);
    // Load reports a bad file through the log and does not throw, so a count of zero is what shows
    // that the file was accepted.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    for (const pond::LevelData& level : assets.levels) {
        const PR::LevelColorSet* set = looks.ColorSetFor(level.id);
        ASSERT_NE(set, nullptr) << level.id;
        EXPECT_EQ(set->cameraColor, level.sky);
        ASSERT_FALSE(set->waterColors.empty());
    }
    EXPECT_GT(looks.toyRandomAngles.y, 0.0f);
    // Load also builds the foam material and mesh, with no separate BuildFoamAssets call.
    ASSERT_EQ(looks.unitFoam.foamMaterials.size(), 1u);
    EXPECT_NE(assets.look.Mesh(pond::LevelLooks::kUnitFoamMesh), nullptr);
}

TEST(LevelLooksTest, LevelsNotListedKeepTheirOwnColours) {
    pond::LevelLooks looks;
    // Only level 2 is listed. Six hex digits give an opaque colour: #FF0000 becomes (1, 0, 0, 1).
    ReadText(looks, R"({"levels": [{"id": 2, "unitFoam": "#FF0000",
                                    "waterColors": [{"water": "#000000", "foam": "#FFFFFF"},
                                                    {"water": "#0000FF", "foam": "#00FF00"}]}]})");
    const PR::LevelColorSet* a = looks.ColorSetFor(1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->unitFoamColor, TwoLevels()[0].foam);
    // An unlisted level gets a single pair made from its own water and foam.
    ASSERT_EQ(a->waterColors.size(), 1u);
    EXPECT_EQ(a->waterColors[0].waterColor, TwoLevels()[0].water);

    const PR::LevelColorSet* b = looks.ColorSetFor(2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->unitFoamColor, glm::vec4(1, 0, 0, 1));
    ASSERT_EQ(b->waterColors.size(), 2u);
    EXPECT_EQ(b->waterColors[1].foamColor, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(looks.toyRandomAngles, glm::vec3(0.0f));
    // Id 3 is in neither the file nor the level list, so there is no set to fall back on.
    EXPECT_EQ(looks.ColorSetFor(3), nullptr);
}

// The field is the path that the error message must contain, and it also names the test case.
struct BadLook {
    const char* text;
    const char* field;
};
inline std::string CaseName(const BadLook& c) { return c.field; }

class BadLookTest : public ::testing::TestWithParam<BadLook> {};

TEST_P(BadLookTest, AMalformedFileNamesTheFieldAndChangesNothing) {
    pond::LevelLooks looks;
    // A valid read first puts 90 in place; without it, unchanged values could not be told from the
    // default zeros.
    ReadText(looks, R"({"toys": {"randomAngles": [0, 90, 0]}})");
    try {
        ReadText(looks, GetParam().text);
        // FAIL returns from the test, so text that is wrongly accepted does not reach the last
        // check.
        FAIL() << "accepted " << GetParam().text;
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().field), std::string::npos) << e.what();
    }
    EXPECT_EQ(looks.toyRandomAngles, glm::vec3(0.0f, 90.0f, 0.0f));
}

// The rules broken, in order: an id that no level has, an id listed twice, an empty pair list, a
// colour that is not hex, a negative angle, a foam ring thicker (0.6) than its radius (0.5), and
// an object where a list is expected.
INSTANTIATE_TEST_SUITE_P(
    Files, BadLookTest,
    ::testing::Values(BadLook{R"({"levels": [{"id": 9}]})", "levels[0].id"},
                      BadLook{R"({"levels": [{"id": 1}, {"id": 1}]})", "levels[1].id"},
                      BadLook{R"({"levels": [{"id": 1, "waterColors": []}]})", "levels[0].waterColors"},
                      BadLook{R"({"levels": [{"id": 1, "unitFoam": "red"}]})", "levels[0].unitFoam"},
                      BadLook{R"({"toys": {"randomAngles": [0, -10, 0]}})", "toys.randomAngles"},
                      BadLook{R"({"unitFoam": {"radius": 0.5, "thickness": 0.6}})", "unitFoam.thickness"},
                      BadLook{R"({"levels": {"id": 1}})", "levels"}), testnames::ByName());

TEST(LevelLooksTest, ABrokenFileIsLoggedAndTheLevelsKeepTheirOwnColours) {
    const testfiles::TempDir dir("pond-look");
    // The text stops inside an array, so parsing itself fails before a field can be checked.
    dir.Write("look.json", "{\"toys\": {\"randomAngles\": [0, 90");
    pond::LevelLooks looks;
    pond::Look look;
    engine::LogCapture log;
    {
        // The block limits the changed content root to this one Load.
        const testfiles::ContentRootGuard root(dir.path());
        looks.Load(look, TwoLevels());
    }

    // One error in total: falling back to the levels' own colours adds no further messages, and
    // the foam material is still built.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    ASSERT_NE(looks.ColorSetFor(2), nullptr);
    EXPECT_EQ(looks.ColorSetFor(2)->waterColors.size(), 1u);
    EXPECT_EQ(looks.toyRandomAngles, glm::vec3(0.0f));
    EXPECT_EQ(looks.unitFoam.foamMaterials.size(), 1u);
}

class LevelLookTest : public ::testing::Test {
protected:
    // The store comes first because the assets are constructed from it. Members are destroyed in
    // reverse order, so the world and its components go before the looks and assets whose
    // materials they use.
    engine::MemoryStore store;
    pond::GameAssets assets{store};
    pond::LevelLooks looks;
    engine::World world{3};
    std::vector<pond::LevelData> levels = TwoLevels();

    void SetUp() override {
        ReadText(looks, R"({"levels": [{"id": 1, "unitFoam": "#00FF00",
                                        "waterColors": [{"water": "#000000", "foam": "#000000"},
                                                        {"water": "#0000FF", "foam": "#FFFFFF"}]}]})");
        // The settings came in through Read and not Load, so the foam assets are built by hand;
        // the tests fetch the material with at(0).
        looks.BuildFoamAssets(assets.look);
    }

    // A level root the way the level template builds it: pool materials first, then the look.
    PR::GameLevelMono& BuildLevel(bool withMaterials) {
        // This points into the fixture's list, which must not be resized while the level is being
        // built.
        const pond::LevelData* level = &levels[0];
        if (withMaterials) {
            // The name starts with the same "t." that is passed to AddLevelLook, which looks up
            // the pool materials under that prefix.
            engine::Material* water = assets.look.AddMat("t.water", level->water, engine::ShaderKind::Water);
            water->SetColor("_WaterColor", level->water);
            water->SetColor("_FoamColor", level->foam);
            assets.look.AddMat("t.wall", level->wall);
        }
        engine::ObjectTemplate levelTemplate("Level", [this, level](engine::GameObject& root) {
            auto& mono = root.AddComponent<PR::GameLevelMono>();
            pond::AddLevelLook(assets, looks, root, *level, "t.", mono);
        });
        return *levelTemplate.Instantiate(world).GetComponent<PR::GameLevelMono>();
    }
};

TEST_F(LevelLookTest, ACreatedLevelPaintsTheFoamAndTheWaterPairOfTheLevelNumberAndGivesItsSky) {
    assets.playerData.LoadData();
    // The player data is loaded first, because this number decides which water pair the level
    // shows.
    const int win = assets.playerData.CurrentWin();
    PR::GameLevelMono& mono = BuildLevel(true);

    engine::Material* foam = looks.unitFoam.foamMaterials.at(0);
    EXPECT_EQ(foam->GetColor("_MainColor"), glm::vec4(0, 1, 0, 1));
    // With two pairs, an odd number picks pair 1, blue, and an even one picks pair 0, black.
    const glm::vec4 expectedWater = win % 2 == 1 ? glm::vec4(0, 0, 1, 1) : glm::vec4(0, 0, 0, 1);
    EXPECT_EQ(assets.look.Mat("t.water")->GetColor("_WaterColor"), expectedWater);
    EXPECT_EQ(mono.GetSkyColor(), levels[0].sky);
}

TEST_F(LevelLookTest, ALevelWithoutPoolMaterialsIsLoggedAndShowsAWhiteSky) {
    engine::LogCapture log;
    PR::GameLevelMono& mono = BuildLevel(false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LevelLook: level 1 has no pool materials under 't.'"));
    // The level still gets built, and its sky falls back to white because there is no pool
    // material to read it from.
    EXPECT_EQ(mono.GetSkyColor(), glm::vec4(1.0f));
}

TEST_F(LevelLookTest, ToysTurnWithinTheirLimitsAndUnitsWearTheSharedFoam) {
    // Set directly, as the fixture's settings have no toys section and the limits would be zero.
    looks.toyRandomAngles = {0.0f, 45.0f, 0.0f};
    engine::GameObject& toy = world.CreateObject("Toy");
    pond::AddToyLook(looks, toy);
    pond::TurnIdleToy(toy.transform());
    float yaw = toy.transform().localEulerAngles().y;
    // Angles read back from 0 to 360, so a turn of -30 arrives as 330 and has to be brought back
    // before comparing.
    yaw = yaw > 180.0f ? yaw - 360.0f : yaw;
    EXPECT_LE(std::abs(yaw), 45.001f);
    EXPECT_GT(std::abs(yaw), 0.0f);

    engine::GameObject& plain = world.CreateObject("Plain");
    // This object never went through AddToyLook, so the call has nothing to turn and must leave it
    // at rest.
    pond::TurnIdleToy(plain.transform());
    EXPECT_EQ(plain.transform().localRotation(), glm::quat(1, 0, 0, 0));

    engine::GameObject& model = world.CreateObject("Model");
    engine::GameObject& foam = pond::AddUnitFoam(looks, assets.look, model);
    auto* renderer = foam.GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Units use the very material that a level paints, so one colour change reaches their foam as
    // well.
    EXPECT_EQ(renderer->sharedMaterial(), looks.unitFoam.foamMaterials.at(0));
    EXPECT_EQ(foam.transform().parent(), &model.transform());
}

} // namespace
