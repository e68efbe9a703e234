/*
 * Checks how a level gets its colours: a water and foam pair picked by level number, colour sets
 * handed out in order, at random or by index, a sky colour read from a material, and the painting
 * done when a level object is created. Inputs are coded so that a colour read back, or a pointer's
 * offset in the list, tells which entry was used. Where a message is checked, the log capture is
 * created before the call that should write it.
 */
#include "CaseNames.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"
#include "game/look/LevelColorApplier.h"
#include "game/look/LevelColorSet.h"
#include "game/look/LevelColorSetCollection.h"
#include "game/look/LevelEnvironment.h"
#include "game/look/UnitFoamColor.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Talvik::PondRush;

const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kGreen{0, 1, 0, 1};
const glm::vec4 kBlue{0, 0, 1, 1};
const glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1};

// Pair i has water (i/10, 0, 0) and foam (0, i/10, 0), so a colour tells which pair was used.
LevelColorSet SetWithPairs(int pairs) {
    // Zero pairs gives a named set with an empty list, which the error test needs.
    LevelColorSet set;
    set.name = "Pool";
    for (int i = 0; i < pairs; ++i) {
        // The cast comes before the division: in whole numbers 1 / 10 would be 0 and the first ten
        // pairs would look alike.
        const float v = static_cast<float>(i) / 10.0f;
        set.waterColors.push_back({glm::vec4(v, 0, 0, 1), glm::vec4(0, v, 0, 1)});
    }
    return set;
}

// Both water properties are set up front because ApplyWater leaves a property alone when the
// material lacks it. No pair from SetWithPairs is grey, so grey read back means nothing was
// painted.
engine::Material WaterMaterial() {
    engine::Material m("water", kGrey, engine::ShaderKind::Water);
    m.SetColor("_WaterColor", kGrey);
    m.SetColor("_FoamColor", kGrey);
    return m;
}

struct PairCase {
    int level;
    int pairs;
    int expectedPair;
};
// The expected pair is left out, so two cases with the same level and pair count would get the
// same text, while gtest wants unique names within a suite.
inline std::string CaseName(const PairCase& c) { return "level_" + testnames::Number(c.level) + "_of_" + testnames::Number(c.pairs) + "_pairs"; }

class WaterPairTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(WaterPairTest, TheWaterColoursRepeatOverTheLevels) {
    const PairCase c = GetParam();
    const LevelColorSet set = SetWithPairs(c.pairs);
    engine::Material water = WaterMaterial();
    set.ApplyWater(c.level, water);
    // This is the same float expression as in SetWithPairs, so the colours can be compared
    // exactly, without a tolerance.
    const float v = static_cast<float>(c.expectedPair) / 10.0f;
    EXPECT_EQ(water.GetColor("_WaterColor"), glm::vec4(v, 0, 0, 1));
    EXPECT_EQ(water.GetColor("_FoamColor"), glm::vec4(0, v, 0, 1));
    EXPECT_EQ(water.GetColor("_Color"), kGrey); // the main colour is not the water's
}

// The pair is the level's remainder by the pair count: 7 of 3 gives 1, 3 of 3 wraps to 0, and a
// single pair serves level 5 too. Level -1 must give 2; the plain C++ remainder would be -1, which
// is no valid index.
INSTANTIATE_TEST_SUITE_P(Levels, WaterPairTest,
                         ::testing::Values(PairCase{7, 3, 1}, PairCase{0, 3, 0}, PairCase{3, 3, 0}, PairCase{2, 3, 2},
                                           PairCase{5, 1, 0}, PairCase{-1, 3, 2}), testnames::ByName());

TEST(LevelColorSetTest, AMaterialWithoutAPropertyKeepsItUnset) {
    const LevelColorSet set = SetWithPairs(2);
    engine::Material onlyWater("onlyWater", kGrey);
    onlyWater.SetColor("_WaterColor", kGrey);
    engine::Material neither("neither", kGrey);

    // Level 1 of two pairs picks pair 1, whose water has red 0.1.
    set.ApplyWater(1, onlyWater);
    set.ApplyWater(1, neither);

    EXPECT_EQ(onlyWater.GetColor("_WaterColor"), glm::vec4(0.1f, 0, 0, 1));
    EXPECT_FALSE(onlyWater.HasProperty("_FoamColor"));
    EXPECT_FALSE(neither.HasProperty("_WaterColor"));
    EXPECT_FALSE(neither.HasProperty("_FoamColor"));
    // The one colour left is the main colour given to the constructor; creating a missing property
    // would raise the count.
    EXPECT_EQ(neither.colors().size(), 1u);
}

TEST(LevelColorSetTest, ASetWithoutWaterColoursIsLoggedAndChangesNothing) {
    // With no pairs there is nothing to take a remainder by, so the empty list has to be caught
    // before a pair is chosen.
    const LevelColorSet set = SetWithPairs(0);
    engine::Material water = WaterMaterial();
    engine::LogCapture log;
    set.ApplyWater(4, water);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LevelColorSet: Pool has no water colours"));
    EXPECT_EQ(water.GetColor("_WaterColor"), kGrey);
}

TEST(LevelColorSetTest, CameraAndPreviewUseTheirOwnColours) {
    LevelColorSet set = SetWithPairs(3);
    set.cameraColor = kBlue;
    engine::World world;
    auto& camera = world.CreateObject("Camera").AddComponent<engine::Camera>();
    set.ApplyCamera(camera);
    EXPECT_EQ(camera.backgroundColor, kBlue);

    engine::Material preview = WaterMaterial();
    set.myWaterMaterial = &preview;
    // TestColor is given only a level number and paints the set's own preview material: 5 of 3
    // pairs is pair 2, red 0.2.
    set.TestColor(5);
    EXPECT_EQ(preview.GetColor("_WaterColor"), glm::vec4(0.2f, 0, 0, 1));
}

TEST(UnitFoamColorTest, EveryFoamMaterialGetsTheLevelsFoamColour) {
    engine::Material foamA("foamA", kGrey, engine::ShaderKind::Unlit);
    engine::Material foamB("foamB", kGrey, engine::ShaderKind::Unlit);
    engine::Material other("other", kGrey);
    UnitFoamColor foam;
    // The null sits between two materials, so the test fails if the loop stops at it instead of
    // skipping it.
    foam.foamMaterials = {&foamA, nullptr, &foamB};
    LevelColorSet set;
    set.unitFoamColor = kGreen;

    set.SetUnitFoamColor(foam);

    EXPECT_EQ(foamA.GetColor("_MainColor"), kGreen);
    EXPECT_EQ(foamB.GetColor("_MainColor"), kGreen);
    // The foam colour goes to _MainColor; _Color is a separate property and keeps the
    // constructor's grey.
    EXPECT_EQ(foamA.GetColor("_Color"), kGrey);
    EXPECT_FALSE(other.HasProperty("_MainColor"));
}

// The list is complete before a test takes an element's address, since push_back may move the
// elements.
LevelColorSetCollection ThreeSets() {
    LevelColorSetCollection collection;
    collection.name = "PoolColors";
    for (const glm::vec4& c : {kRed, kGreen, kBlue}) {
        LevelColorSet set;
        set.cameraColor = c;
        collection.colors.push_back(set);
    }
    return collection;
}

// Subtracting the start of the array turns a pointer into an index. This holds only for a pointer
// into this collection's own list, so the getters must return the element itself and not a copy.
// Null becomes -1.
int IndexOf(const LevelColorSetCollection& collection, const LevelColorSet* set) {
    return set == nullptr ? -1 : static_cast<int>(set - collection.colors.data());
}

TEST(LevelColorSetCollectionTest, InOrderTheSetsComeRoundAgain) {
    LevelColorSetCollection collection = ThreeSets();
    engine::Random random(3);
    std::vector<int> seen;
    // The collection keeps its position between calls, so five calls over three sets go 0, 1, 2
    // and then start again with 0, 1.
    for (int i = 0; i < 5; ++i) seen.push_back(IndexOf(collection, collection.GetColorSet(random)));
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST(LevelColorSetCollectionTest, RandomOrderStartsAtTheFirstSetAndRepeatsForASeed) {
    auto walk = [](std::uint64_t seed) {
        // A new collection for each walk: a reused one would carry its position over, and the
        // second walk would not start at the first set.
        LevelColorSetCollection collection = ThreeSets();
        collection.randomOrder = true;
        engine::Random random(seed);
        std::vector<int> seen;
        for (int i = 0; i < 30; ++i) seen.push_back(IndexOf(collection, collection.GetColorSet(random)));
        return seen;
    };
    const std::vector<int> seen = walk(9);
    EXPECT_EQ(seen.front(), 0);
    for (int i : seen) {
        // The lower bound also catches a null result, which IndexOf turns into -1.
        EXPECT_GE(i, 0);
        EXPECT_LT(i, 3);
    }
    EXPECT_EQ(seen, walk(9));
}

TEST(LevelColorSetCollectionTest, AnEmptyCollectionIsReportedAndGivesNoSet) {
    LevelColorSetCollection collection;
    collection.name = "Empty";
    engine::Random random(1);
    engine::LogCapture log;
    EXPECT_EQ(collection.GetColorSet(random), nullptr);
    EXPECT_EQ(collection.GetColorSet(random), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Empty not initialized!"));
    // Clamping cannot help here, as an empty list has no valid index to clamp to.
    EXPECT_EQ(collection.GetColorSetByIndex(0), nullptr);
}

TEST(LevelColorSetCollectionTest, AListThatShrankUnderThePositionCarriesOnFromItsStart) {
    LevelColorSetCollection collection = ThreeSets();
    engine::Random random(1);
    collection.GetColorSet(random);
    collection.GetColorSet(random); // position 2
    // Two sets remain, so position 2 is now one past the end and must not be used as an index.
    collection.colors.resize(2);
    engine::LogCapture log;
    // The error is logged, yet the call still returns set 0 and moves on, so the next call gives
    // set 1.
    EXPECT_EQ(IndexOf(collection, collection.GetColorSet(random)), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PoolColors not initialized!"));
    EXPECT_EQ(IndexOf(collection, collection.GetColorSet(random)), 1);
}

TEST(LevelColorSetCollectionTest, ByIndexClampsIntoTheList) {
    const LevelColorSetCollection collection = ThreeSets();
    // Out-of-range indices stop at the ends here, -4 at 0 and 99 at 2, unlike water pairs, which
    // wrap round.
    const std::vector<std::pair<int, int>> cases{{-4, 0}, {0, 0}, {1, 1}, {2, 2}, {99, 2}};
    for (const auto& [asked, expected] : cases)
        EXPECT_EQ(IndexOf(collection, collection.GetColorSetByIndex(asked)), expected) << asked;
}

TEST(LevelEnvironmentTest, TheSkyIsThePillarsFogColour) {
    engine::World world;
    engine::Material pillars("pillars", kGrey);
    pillars.SetColor("_FogColor", kBlue);
    auto& env = world.CreateObject("Level").AddComponent<LevelEnvironment>();
    env.pillarsMaterial = &pillars;
    EXPECT_EQ(env.GetSkyColor(), kBlue);

    // This material has no _FogColor, and the sky falls back to white without using the main
    // colour.
    engine::Material plain("plain", kGrey);
    env.pillarsMaterial = &plain;
    EXPECT_EQ(env.GetSkyColor(), glm::vec4(1.0f));

    env.pillarsMaterial = nullptr;
    // The capture starts after the two reads above, so the message can only come from the read
    // with no material.
    engine::LogCapture log;
    EXPECT_EQ(env.GetSkyColor(), glm::vec4(1.0f));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LevelEnvironment: Level has no pillars material"));
}

TEST(LevelEnvironmentTest, ApplyMaterialReachesEveryRendererBelowIncludingHiddenOnes) {
    engine::World world;
    engine::Material pillars("pillars", kGrey);
    engine::Material old("old", kRed);
    engine::GameObject& level = world.CreateObject("Level");
    auto& env = level.AddComponent<LevelEnvironment>();
    env.pillarsMaterial = &pillars;
    engine::GameObject& a = world.CreateObject("A", &level.transform());
    // B hangs below A, so the renderer search has to go deeper than the level's direct children.
    engine::GameObject& b = world.CreateObject("B", &a.transform());
    auto& ra = a.AddComponent<engine::MeshRenderer>(nullptr, &old);
    auto& rb = b.AddComponent<engine::MeshRenderer>(nullptr, &old);
    // An inactive object is still repainted; a search limited to active objects would leave the
    // old material on B.
    b.SetActive(false);
    auto& outside = world.CreateObject("Outside").AddComponent<engine::MeshRenderer>(nullptr, &old);

    env.ApplyMaterial();

    EXPECT_EQ(ra.sharedMaterial(), &pillars);
    EXPECT_EQ(rb.sharedMaterial(), &pillars);
    EXPECT_EQ(outside.sharedMaterial(), &old);
}

TEST(LevelColorApplierTest, ALevelIsPaintedWhenItIsCreated) {
    engine::World world;
    engine::Material water = WaterMaterial();
    engine::Material foamMaterial("foam", kGrey, engine::ShaderKind::Unlit);
    UnitFoamColor foam;
    foam.foamMaterials = {&foamMaterial};
    LevelColorSet set = SetWithPairs(3);
    set.unitFoamColor = kGreen;
    int level = 7;
    // The callback fills in the applier while the level is being built, and the painting is done
    // by the time Instantiate returns, with no world step. It captures locals by reference, so
    // they must outlive that call.
    engine::ObjectTemplate levelTemplate("Level", [&](engine::GameObject& root) {
        auto& applier = root.AddComponent<LevelColorApplier>();
        applier.colorSet = &set;
        applier.unitFoamColor = &foam;
        applier.waterMaterial = &water;
        // The level number is supplied as a function. It returns 7 here, which with three pairs
        // selects pair 1, red 0.1.
        applier.levelIndex = [&level] { return level; };
    });

    levelTemplate.Instantiate(world);

    EXPECT_EQ(foamMaterial.GetColor("_MainColor"), kGreen);
    EXPECT_EQ(water.GetColor("_WaterColor"), glm::vec4(0.1f, 0, 0, 1));
}

TEST(LevelColorApplierTest, WithoutAColourSetItLogsAndPaintsNothing) {
    engine::World world;
    engine::Material water = WaterMaterial();
    engine::LogCapture log;
    engine::ObjectTemplate levelTemplate("Level", [&](engine::GameObject& root) {
        // The water material is set, so the missing colour set is what keeps it grey.
        root.AddComponent<LevelColorApplier>().waterMaterial = &water;
    });
    levelTemplate.Instantiate(world);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LevelColorApplier: Level has no colour set"));
    EXPECT_EQ(water.GetColor("_WaterColor"), kGrey);
}

} // namespace
