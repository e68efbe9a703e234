// The app's template builders: materials found apart from made, the authored template numbers with
// their errors, and start-up that survives a broken effects file.
#include "CaseNames.h"

#include "TestFiles.h"

#include "app/GameAssets.h"
#include "app/Look.h"
#include "app/TemplateSettings.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LookTest, AMisspeltMaterialIsLoggedAndDrawnVisibly) {
    pond::Look look;
    engine::Material* ring = look.AddMat("ring", glm::vec4(1, 0, 0, 1));
    // The second call asks for green under a name already made in red. It must return the same
    // pointer and leave the colour red, for others may already hold that material.
    EXPECT_EQ(look.AddMat("ring", glm::vec4(0, 1, 0, 1)), ring) << "a second make hands out the first";
    EXPECT_EQ(ring->color(), glm::vec4(1, 0, 0, 1));

    // The capture begins after the materials are made, so the zero below speaks of the lookup
    // alone.
    engine::LogCapture log;
    EXPECT_EQ(look.Mat("ring"), ring);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    // A miss in Mat logs the name and still returns a material in kMissingColor, so a caller can
    // draw with the result without a null check.
    engine::Material* missing = look.Mat("rnig");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "rnig"));
    EXPECT_EQ(missing->color().w, 1.0f) << "never transparent";
    EXPECT_EQ(missing->color(), pond::Look::kMissingColor);
    EXPECT_EQ(look.FindMat("rnig"), nullptr) << "finding makes nothing under the misspelt name";
    // Mesh behaves differently from Mat on a miss: it logs as well but returns null, so its
    // callers have to be ready for that.
    EXPECT_EQ(look.Mesh("nope"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "nope"));
}

TEST(TemplateSettingsTest, TheShippedFileReadsWithEveryPartTheTemplatesName) {
    engine::LogCapture log;
    const pond::TemplateSettings s = pond::TemplateSettings::Load();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // These are the names that must be present. Further meshes or colours in the file pass
    // unnoticed, while removing or renaming one listed here fails with its name.
    for (const char* mesh : {"toyBody", "toyHead", "toyBeak", "ring", "boosterSpeed", "boosterMagnet", "boosterBase",
                             "gate", "water", "ground", "wall", "post", "effect"})
        EXPECT_EQ(s.meshes.count(mesh), 1u) << mesh;
    for (const char* mat : {"toyNeutral", "toyBeak", "ring", "boosterSpeed", "boosterMagnet", "boosterBase", "gatePlus",
                            "gateMinus", "gateMultiply", "speedEffect", "magnetEffect"})
        EXPECT_EQ(s.palette.count(mat), 1u) << mat;
}

// One refused settings text: name labels the case in the test list, json is the content to read,
// and field is what the error message must contain.
struct BadCase {
    const char* name;
    const char* json;
    const char* field;
};

class TemplateSettingsErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(TemplateSettingsErrors, NameTheField) {
    // Parsing stays outside the try block. Each case is well-formed JSON with a bad value, and a
    // syntax mistake in a case must not pass for the expected error.
    const engine::ContentFile file = engine::ContentFile::Parse(GetParam().json, "templates.json");
    try {
        pond::TemplateSettings::FromJson(file.root());
        // Reached only when FromJson throws nothing. An exception of a type other than
        // ContentError is not caught here and fails the test too.
        FAIL() << "accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().field), std::string::npos) << e.what();
    }
}

// The cases cover wrong values (a zero radius, a negative scale inside a list, two segments for a
// circle), a wrong type, unknown names, and a field that is absent though the shape needs it. The
// wake case asks for the whole path "unit.wake.lifetime", the others for the last key.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateSettingsErrors,
    ::testing::Values(BadCase{"zero_mover", R"({"unit": {"moverRadius": 0}})", "moverRadius"},
                      BadCase{"negative_range", R"({"unit": {"modelScaleByPower": [1, -2]}})", "modelScaleByPower"},
                      BadCase{"still_wake", R"({"unit": {"wake": {"lifetime": 0}}})", "unit.wake.lifetime"},
                      BadCase{"text_number", R"({"pickups": {"triggerRadius": "big"}})", "triggerRadius"},
                      BadCase{"few_segments", R"({"pool": {"circleMinSegments": 2}})", "circleMinSegments"},
                      BadCase{"unknown_shape", R"({"meshes": {"m": {"shape": "teapot"}}})", "shape"},
                      BadCase{"mesh_without_size", R"({"meshes": {"m": {"shape": "sphere"}}})", "radius"},
                      BadCase{"bad_shader", R"({"palette": {"p": {"color": "#FFFFFF", "shader": "Glow"}}})", "shader"},
                      BadCase{"bad_colour", R"({"palette": {"p": {"color": "red"}}})", "color"}),
    testnames::ByName());

// Defaults are kept field by field: moverHeight becomes 3 while moverRadius in the same section
// stays as built in, and so does the pool section, which is absent altogether. Meshes have no
// built-in entries, so their map is empty.
TEST(TemplateSettingsTest, MissingSectionsKeepTheBuiltInNumbers) {
    const engine::ContentFile file = engine::ContentFile::Parse(R"({"unit": {"moverHeight": 3}})", "templates.json");
    const pond::TemplateSettings s = pond::TemplateSettings::FromJson(file.root());
    EXPECT_EQ(s.unit.moverHeight, 3.0f);
    EXPECT_EQ(s.unit.moverRadius, pond::UnitSettings{}.moverRadius);
    EXPECT_EQ(s.pool.groundMargin, pond::PoolSettings{}.groundMargin);
    EXPECT_TRUE(s.meshes.empty());
}

// A broken effects file used to stop the start with an exception; now the game runs without effects.
TEST(TemplatesStartUpTest, ABrokenEffectsFileLeavesTheGameWithoutEffects) {
    testfiles::TempDir dir("pond-templates");
    // The whole content is copied first and one file then overwritten, so the effects file is the
    // only thing that differs from a normal start.
    testfiles::CopyContent(dir.path());
    dir.Write("effects.json", R"({"effects": [{"type": "Sparkle", "poolSize": 2}]})");
    // Must stand before GameAssets is made, since that reads the content. Being declared after
    // dir, it is destroyed before the directory it points to.
    testfiles::ContentRootGuard root(dir.path());
    engine::MemoryStore store;
    engine::LogCapture log;
    // Declared outside the macro, whose statement runs in a block of its own, so that the assets
    // are still there for the checks below.
    std::unique_ptr<pond::GameAssets> assets;
    ASSERT_NO_THROW(assets = std::make_unique<pond::GameAssets>(store));
    EXPECT_TRUE(assets->fx.effects.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Sparkle"));
}

TEST(TemplatesStartUpTest, EveryEffectOfTheShippedFileHasItsPool) {
    engine::MemoryStore store;
    pond::GameAssets assets(store);
    // The number is tied to the shipped effects file: adding or removing an effect there means
    // changing it here.
    EXPECT_EQ(assets.fx.effects.size(), 6u);
    for (const auto& fx : assets.fx.effects) EXPECT_TRUE(fx.fxTemplate.valid());
}

} // namespace
