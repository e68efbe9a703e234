/*
 * Loads the shipped skin and colour catalogues through the real loaders, wears the skins one after
 * another on a duck, and then feeds small hand-written JSON texts to the same classes. Two ways of
 * failing are told apart: Load logs an error and still returns a usable collection, so those tests
 * count entries in a LogCapture, while FromJson throws a ContentError whose text is checked. The
 * duck tests follow one order: build the objects, step the world once, apply a skin, step again,
 * then look at the parents and children of the transforms.
 */
#include "SkinsTestSupport.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "game/skins/MaterialsCollection.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace SkinsTest;

namespace {

TEST(SkinContent, ShippedCatalogueLoadsAndEverySkinCanBeWorn) {
    // The capture lives to the end of the test, so the final counts cover loading, building and
    // each skin change, not just the load.
    engine::LogCapture capture;
    SkinsCollection skins = SkinsCollection::Load();
    ASSERT_EQ(capture.Count(engine::LogLevel::Error), 0u);
    EXPECT_GE(skins.GetAllSkins().size(), 18u);
    std::map<UnitSkinData::SkinType, int> perTab;
    for (const auto& s : skins.GetAllSkins()) {
        // operator[] starts a missing type at zero, so the map ends up with one entry for each
        // type that really occurs. Its size is therefore the number of types in use.
        ++perTab[s.skinType];
        EXPECT_GE(s.unlockAdsCount, 1) << s.id;
        EXPECT_LE(s.unlockAdsCount, 3) << s.id;
        EXPECT_FALSE(s.localizationKey.empty()) << s.id;
    }
    EXPECT_EQ(perTab.size(), 3u);
    for (const auto& [type, count] : perTab) EXPECT_GE(count, 5) << static_cast<int>(type);
    ASSERT_NE(skins.GetSkinById(skins.GetDefaultSkinId()), nullptr);

    // Dress one duck in every skin in turn, on the shipped standard body.
    engine::World world;
    Duck duck;
    {
        // The objects are created and the behaviour's fields are filled in while this scope is
        // open. It closes before the first Step, so the first tick sees a fully wired duck.
        engine::World::BuildScope scope(world);
        engine::GameObject& root = world.CreateObject("Duck");
        engine::GameObject& bodyObject = world.CreateObject("StandardBody", &root.transform());
        duck.body = &skins.BuildStandardBody(bodyObject);
        engine::GameObject& ring = world.CreateObject("Ring", &root.transform());
        duck.ring = &ring.transform();
        duck.skin = &root.AddComponent<UnitSkinBehaviour>();
        // Only what these checks need is wired. The duck has no animator or skin controller here,
        // so skins change only through ApplySkinById.
        duck.skin->skinsCollection = &skins;
        duck.skin->defaultBody = duck.body;
        duck.skin->torusTransform = duck.ring;
    }
    // The loop below reads through both pointers, so the test stops here if the shipped standard
    // body lacks a renderer or a ring bone.
    ASSERT_NE(duck.body->bodyRenderer, nullptr);
    ASSERT_NE(duck.body->torusBone, nullptr);
    world.Step(0.02f);
    for (const auto& s : skins.GetAllSkins()) {
        SCOPED_TRACE(s.id);
        duck.skin->ApplySkinById(s.id);
        // The step lets a hat replaced by this skin finish being destroyed. Without it the old hat
        // could still be counted as a child of the bone below.
        world.Step(0.02f);
        EXPECT_EQ(duck.skin->currentSkinId(), s.id);
        if (s.skinType == UnitSkinData::SkinType::Body) {
            ASSERT_NE(duck.skin->currentBody(), nullptr);
            // With a body skin the ring must hang from the replacement's bone; with the other
            // types it must be back on the standard body's bone.
            EXPECT_EQ(duck.ring->parent(), duck.skin->currentBody()->torusBone->bone);
        } else {
            EXPECT_EQ(duck.ring->parent(), duck.body->torusBone->bone);
            // Hats hang from the first entry in bones. A hat skin must leave exactly one child
            // there, and a material skin none, which also shows that the previous skin's hat was
            // cleared away.
            const std::size_t hats = duck.body->bones.at(0).boneTransform->childCount();
            EXPECT_EQ(hats, s.skinType == UnitSkinData::SkinType::Hat ? 1u : 0u);
        }
    }
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u);
}

TEST(SkinContent, ShippedColoursHaveDistinctLabels) {
    engine::LogCapture capture;
    MaterialsCollection colours = MaterialsCollection::Load();
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
    ASSERT_GE(colours.GetMaterials().size(), 8u);
    std::set<std::tuple<float, float, float>> labels;
    for (const auto& c : colours.GetMaterials()) {
        // insert reports false in second when the same three components are already in the set, so
        // two colours with an equal uiColor fail here, named by the later one.
        EXPECT_TRUE(labels.insert({c.uiColor.x, c.uiColor.y, c.uiColor.z}).second) << c.name;
        ASSERT_NE(c.GetMaterial(), nullptr);
    }
}

TEST(SkinContent, MalformedCataloguesAreRejected) {
    // A valid standardBody member without the outer braces, so that a case can add its own skins
    // list and be wrong in one respect only.
    const std::string body = R"("standardBody": {"parts": [{"shape": "sphere", "size": [0.5], "color": "#FFFF00"}]})";
    // Each pair holds a catalogue text and a piece of the message it must cause. The first case
    // leaves the standard body out; the others include it, so their error has to come from the
    // skins list.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"skins": [{"id": 1, "type": "Material"}]})", "standardBody"},
        {"{" + body + R"(, "skins": [{"id": 1, "type": "Material"}, {"id": 1, "type": "Material"}]})", "appears twice"},
        {"{" + body + R"(, "skins": [{"id": 2, "type": "Material"}]})", "default skin 1"},
        {"{" + body + R"(, "skins": [{"id": 1, "type": "Cape"}]})", "unknown skin type"},
        {"{" + body + R"(, "skins": [{"id": 1, "type": "Hat"}]})", "needs a \"model\""},
        {"{" + body + R"(, "skins": [{"id": 1, "type": "Body"}]})", "needs a \"body\""},
        {"{" + body + R"(, "skins": [{"id": 1, "type": "Material", "unlockAdsCount": 0}]})", "must be between 1 and 1000, found 0"},
        {"{" + body + R"(, "skins": [{"id": 1, "type": "Hat", "model": [{"shape": "star", "size": [1], "color": "#FFFFFF"}]}]})",
         "unknown shape"},
        {"{" + body + R"(, "skins": [{"id": 1, "type": "Hat", "model": [{"shape": "cone", "size": [1], "color": "#FFFFFF"}]}]})",
         "size value"},
        {"{" + body + R"(, "skins": []})", "non-empty"},
    };
    for (const auto& [text, message] : cases) {
        try {
            // If FromJson returns, the next line records a failure and the loop goes on. Matching
            // the message matters because a text refused for some other reason would also throw a
            // ContentError.
            SkinsCollection::FromJson(engine::ContentFile::Parse(text, "skins_test.json").root());
            ADD_FAILURE() << "accepted, expected: " << message;
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    // The names and mesh colours differ and only uiColor is shared, so the exception shows that
    // labels alone have to be unique.
    EXPECT_THROW(MaterialsCollection::FromJson(engine::ContentFile::Parse(
                     R"({"colours": [{"name": "A", "uiColor": "#FF0000", "meshColor": "#FF0000"},
                                     {"name": "B", "uiColor": "#FF0000", "meshColor": "#00FF00"}]})",
                     "c.json").root()),
                 engine::ContentError);
}

// A part with a shapes list becomes one mesh under one renderer. The body part's two spheres merge
// and the beak is a part of its own, which makes two renderers, not three.
TEST(SkinContent, MergedShapesMakeOneRenderer) {
    SkinsCollection skins = SkinsCollection::FromJson(engine::ContentFile::Parse(R"({
        "standardBody": {"parts": [
            {"name": "Body", "color": "#FFFF00", "shapes": [{"shape": "sphere", "size": [0.5]},
                                                            {"shape": "sphere", "size": [0.3], "position": [0, 1, 0]}]},
            {"name": "Beak", "shape": "cone", "size": [0.1, 0.2], "color": "#FF8000"}]},
        "skins": [{"id": 1, "type": "Material"}]})", "merged.json").root());
    engine::World world;
    engine::GameObject& root = world.CreateObject("Duck");
    UnitSkinBody& body = skins.BuildStandardBody(root);
    ASSERT_NE(body.bodyRenderer, nullptr);
    const auto sphere = engine::Meshes::Sphere(0.5f);
    EXPECT_EQ(body.bodyRenderer->mesh->vertexCount(), 2 * sphere->vertexCount());
    // The small sphere has radius 0.3 and sits at y = 1, so the merged mesh reaches about 1.3. Had
    // the offset been dropped, the top would be the large sphere's 0.5.
    EXPECT_GT(body.bodyRenderer->mesh->boundsMax().y, 1.2f) << "the second shape sits at its offset";
    EXPECT_EQ(root.GetComponentsInChildren<engine::MeshRenderer>().size(), 2u);
}

TEST(SkinContent, MissingFilesFallBackToAWearableDefault) {
    engine::LogCapture capture;
    SkinsCollection skins = SkinsCollection::Load("no_such_skins.json");
    MaterialsCollection colours = MaterialsCollection::Load("no_such_colours.json");
    // One error for each of the two missing files. Neither call throws, and the checks that follow
    // need both collections to be usable.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2u);
    ASSERT_NE(skins.GetSkinById(skins.GetDefaultSkinId()), nullptr);
    EXPECT_EQ(colours.GetMaterials().size(), 1u);
    engine::World world;
    engine::GameObject& root = world.CreateObject("Body");
    EXPECT_NE(skins.BuildStandardBody(root).bodyRenderer, nullptr);
}

} // namespace
