/*
 * Exercises a spawner that picks a zone, places objected copies of a template inside it and
 * optionally animates them upwards, along with the settings and template list it reads. The
 * fixture leaves automatic spawning off, so most tests add zones, call Spawn and inspect the
 * children of the root. Zones sit far apart, which lets a child's local x reveal the zone it came
 * from. Random choices are judged by frequencies with tolerances, and failures by the captured
 * log.
 */
#include "CaseNames.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"
#include "game/pickups/AreaSpawner.h"
#include "game/pickups/TemplatesList.h"
#include "game/pickups/ToysSpawnerSettings.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>

namespace {

using namespace Talvik::PondRush;

class AreaSpawnerTest : public ::testing::Test {
protected:
    engine::World world{11};
    engine::ObjectTemplate thing{"Thing", [](engine::GameObject&) {}};
    engine::GameObject* root = nullptr;
    AreaSpawner* spawner = nullptr;

    void SetUp() override {
        root = &world.CreateObject("Objects");
        // Positions written in world space by mistake would show up in ZoneOf as ten zones too
        // low, since 1000 / 100 = 10.
        root->transform().SetPosition(glm::vec3(1000.0f, 0.0f, 0.0f)); // zones are local to the root
        // Lives until the end of SetUp, so the spawner is created and all its fields are set
        // inside the scope.
        engine::World::BuildScope scope(world);
        spawner = &world.CreateObject("Spawner").AddComponent<AreaSpawner>();
        spawner->objectsRoot = &root->transform();
        spawner->objectTemplate = &thing;
        spawner->spawnOnStart = false;
    }

    // Zones 100 units apart along x, so an object's zone is its local x / 100.
    void ZonesApart(std::initializer_list<float> radii, float height = 0.0f) {
        // Restarts at 0 on each call, so a second call in one test would lay its zones over the
        // first ones.
        float x = 0.0f;
        for (float r : radii) {
            spawner->settings.spawnZones.push_back(SpawnZone{glm::vec3(x, height, 5.0f), r});
            x += 100.0f;
        }
    }

    // Rounding works while radii stay below 50: in a zone of radius 2 at x 100, local x runs from
    // 98 to 102 and gives 1 throughout.
    int ZoneOf(const engine::Transform& t) const {
        return static_cast<int>(std::lround(t.localPosition().x / 100.0f));
    }
    // Counts direct children of the root, which stays valid while nothing but the spawner parents
    // objects there.
    std::size_t Created() const { return root->transform().childCount(); }
};

TEST_F(AreaSpawnerTest, WeightedChoiceFollowsTheRadii) {
    ZonesApart({1.0f, 1.0f, 2.0f});
    std::array<int, 3> hits{};
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) ++hits[static_cast<std::size_t>(spawner->ChooseZoneIndex())];
    // The radii add up to 4, so the shares are 1/4, 1/4 and 2/4. Weighting by area would give 1/6,
    // 1/6 and 2/3 instead. Over 4000 draws the standard deviation is below 0.008, so 0.03 leaves
    // ample room for chance.
    EXPECT_NEAR(hits[0] / static_cast<double>(draws), 0.25, 0.03);
    EXPECT_NEAR(hits[1] / static_cast<double>(draws), 0.25, 0.03);
    EXPECT_NEAR(hits[2] / static_cast<double>(draws), 0.5, 0.03);
}

TEST_F(AreaSpawnerTest, WeightedChoiceNeverPicksAZoneOfRadiusZeroAfterTheFirst) {
    ZonesApart({1.0f, 0.0f, 1.0f});
    for (int i = 0; i < 500; ++i) EXPECT_NE(spawner->ChooseZoneIndex(), 1);
}

TEST_F(AreaSpawnerTest, ShuffledChoiceUsesEveryZoneOncePerCycleAcrossCalls) {
    ZonesApart({1.0f, 1.0f, 1.0f});
    spawner->useWeightedSearch = false;
    // Splitting the draws into 2 and 3 makes the first cycle of three zones span both calls, so
    // the shuffled order has to survive between them.
    spawner->Spawn(2, false);
    spawner->Spawn(3, false);
    ASSERT_EQ(Created(), 5u);
    const auto& objects = root->transform().children();
    const std::set<int> firstCycle{ZoneOf(*objects[0]), ZoneOf(*objects[1]), ZoneOf(*objects[2])};
    EXPECT_EQ(firstCycle, (std::set<int>{0, 1, 2}));
    // Objects 3 and 4 open the second cycle. Its order is free, but they may not share a zone.
    EXPECT_NE(ZoneOf(*objects[3]), ZoneOf(*objects[4]));
}

TEST_F(AreaSpawnerTest, ObjectsLieInsideTheirZoneAtItsHeight) {
    ZonesApart({3.0f, 0.5f}, 0.25f);
    spawner->Spawn(200, false);
    ASSERT_EQ(Created(), 200u);
    for (engine::Transform* t : root->transform().children()) {
        const SpawnZone zone = spawner->settings.GetSpawnZoneByIndex(ZoneOf(*t));
        const glm::vec3 local = t->localPosition();
        // Distance is measured in the x-z plane only, with a little slack for float rounding at
        // the rim.
        EXPECT_LE(std::hypot(local.x - zone.position.x, local.z - zone.position.z), zone.circleRadius + 1e-4f);
        EXPECT_FLOAT_EQ(local.y, 0.25f);
    }
}

// An asked count of zero or less falls back to toysCount. A positive one wins over it, up to 1000
// objects per call.
struct CountCase {
    int toysCount;
    int asked;
    std::size_t created;
    bool loopError;
};
// Test names must be unique within the suite, so no two cases may share both toysCount and asked.
inline std::string CaseName(const CountCase& c) { return "toys_" + testnames::Number(c.toysCount) + "_asked_" + testnames::Number(c.asked); }

class AreaSpawnerCountTest : public AreaSpawnerTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(AreaSpawnerCountTest, CountDefaultsAndCap) {
    ZonesApart({1.0f});
    spawner->settings.toysCount = GetParam().toysCount;
    // Has to exist before Spawn runs, or the error would go unrecorded.
    engine::LogCapture log;
    spawner->Spawn(GetParam().asked, false);
    EXPECT_EQ(Created(), GetParam().created);
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Infinity cycle!"), GetParam().loopError);
}

// The last two cases pin the cap: exactly 1000 passes quietly, while 1200 creates 1000 and logs
// the error.
INSTANTIATE_TEST_SUITE_P(Counts, AreaSpawnerCountTest,
                         ::testing::Values(CountCase{0, 0, 0, false}, CountCase{3, 0, 3, false},
                                           CountCase{3, -2, 3, false}, CountCase{3, 7, 7, false},
                                           CountCase{1, 1000, 1000, false}, CountCase{1, 1200, 1000, true}), testnames::ByName());

TEST_F(AreaSpawnerTest, AnimatedObjectsRiseFromBelowToWaterLevel) {
    ZonesApart({1.0f}, 1.0f);
    spawner->Spawn(1, true);
    ASSERT_EQ(Created(), 1u);
    engine::Transform& object = *root->transform().GetChild(0);
    // The animated object starts at -1 and ends at 0, not at its zone's height of 1.
    EXPECT_FLOAT_EQ(object.localPosition().y, -1.0f);
    for (int i = 0; i < 20; ++i) world.Step(0.02f);
    EXPECT_GT(object.localPosition().y, -1.0f);
    // After 0.4 s the curve may be above its end value, so the bound is 0.2 rather than 0. Ten
    // more frames reach 0.6 s, past the end of the rise.
    EXPECT_LT(object.localPosition().y, 0.2f);
    for (int i = 0; i < 10; ++i) world.Step(0.02f);
    EXPECT_FLOAT_EQ(object.localPosition().y, 0.0f);
}

// Heights the rise reached frame by frame before it ran on the tween library (out-back over 0.5 s).
TEST_F(AreaSpawnerTest, TheRiseKeepsItsCurveFrameByFrame) {
    ZonesApart({1.0f}, 1.0f);
    spawner->Spawn(1, true);
    ASSERT_EQ(Created(), 1u);
    engine::Transform& object = *root->transform().GetChild(0);
    // Frame 10 is 0.2 s, or 0.4 of the way: out-back gives about 1.029 there, and starting from -1
    // that is y 0.029. The values peak near 0.1 before settling back.
    const std::map<int, float> pinned{{5, -0.2941978f}, {10, 0.0290275f}, {15, 0.0993516f},
                                      {20, 0.0464505f}, {24, 0.0025496f}, {25, 0.0f}};
    for (int frame = 1; frame <= 25; ++frame) {
        world.Step(0.02f);
        if (auto it = pinned.find(frame); it != pinned.end()) {
            EXPECT_NEAR(object.localPosition().y, it->second, 1e-5f) << "frame " << frame;
        }
    }
    // Compared exactly, unlike the frames before, so the rise must land on 0 without a rounding
    // remainder.
    EXPECT_EQ(object.localPosition().y, 0.0f);
}

TEST_F(AreaSpawnerTest, SpawnsOnItsFirstTickWhenAsked) {
    ZonesApart({1.0f});
    spawner->settings.toysCount = 4;
    // Set before the first Step, because the spawn happens on the spawner's first tick.
    spawner->spawnOnStart = true;
    world.Step(0.02f);
    EXPECT_EQ(Created(), 4u);
    EXPECT_EQ(spawner->GetObjectsCount(), 4);
}

TEST_F(AreaSpawnerTest, NoZonesOrNoTemplateIsAnErrorNotACrash) {
    engine::LogCapture log;
    spawner->Spawn(5, false);
    EXPECT_EQ(Created(), 0u);
    // One error for the whole call, not one for each of the five objects asked for.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);

    // With a zone present, the missing template is the only reason left to fail.
    ZonesApart({1.0f});
    spawner->objectTemplate = nullptr;
    log.Clear();
    spawner->Spawn(5, false);
    EXPECT_EQ(Created(), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(AreaSpawnerTest, ATemplatesListMixesItsTemplates) {
    ZonesApart({1.0f});
    TemplatesList list;
    list.templates.push_back({1, engine::ObjectTemplate("Duck", [](engine::GameObject&) {})});
    list.templates.push_back({2, engine::ObjectTemplate("Frog", [](engine::GameObject&) {})});
    // objectTemplate is still set, so finding only two names below also proves that the list takes
    // precedence. The spawner keeps a pointer, so the list must outlive the Spawn call.
    spawner->templatesList = &list;
    spawner->Spawn(400, false);
    std::map<std::string, int> names;
    for (engine::Transform* t : root->transform().children()) ++names[t->gameObject().name()];
    EXPECT_EQ(names.size(), 2u);
    // An even split of 400 has a standard deviation of 10, so 50 is a wide margin.
    EXPECT_NEAR(names["Duck"], 200, 50);
}

TEST(ToysSpawnerSettingsTest, ZoneOutOfRangeLogsAndGivesAnEmptyZoneAtTheOrigin) {
    ToysSpawnerSettings settings;
    settings.spawnZones.push_back(SpawnZone{glm::vec3(1, 2, 3), 4.0f});
    EXPECT_EQ(settings.GetSpawnZoneByIndex(0).circleRadius, 4.0f);
    // One past the end and one below the start, the two sides of the valid range.
    for (int index : {1, -1}) {
        engine::LogCapture log;
        const SpawnZone zone = settings.GetSpawnZoneByIndex(index);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 "ToysSpawnerSettings: no spawn zone with index " + std::to_string(index)));
        EXPECT_EQ(zone.position, glm::vec3(0.0f));
        EXPECT_EQ(zone.circleRadius, 0.0f);
    }
}

TEST(ToysSpawnerSettingsTest, ReadsZonesFromContentAndNamesBadFields) {
    const auto good = engine::ContentFile::Parse(
        R"({"toysCount": 40, "spawnZones": [{"position": [1, 0, 2], "circleRadius": 3.5}]})", "level.json");
    const ToysSpawnerSettings settings = ToysSpawnerSettings::FromJson(good.root());
    EXPECT_EQ(settings.GetToysCount(), 40);
    ASSERT_EQ(settings.GetSpawnZonesCount(), 1);
    EXPECT_EQ(settings.spawnZones[0].position, glm::vec3(1, 0, 2));
    EXPECT_EQ(settings.spawnZones[0].circleRadius, 3.5f);

    // In order: a missing radius, a position with two components, a negative radius, and an object
    // where an array is expected.
    const char* bad[] = {
        R"({"spawnZones": [{"position": [1, 0, 2]}]})",
        R"({"spawnZones": [{"position": [1, 0], "circleRadius": 1}]})",
        R"({"spawnZones": [{"position": [1, 0, 2], "circleRadius": -1}]})",
        R"({"spawnZones": {"position": [1, 0, 2]}})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        const auto file = engine::ContentFile::Parse(text, "level.json");
        try {
            ToysSpawnerSettings::FromJson(file.root());
            // Reached only if nothing was thrown. An exception of another type would pass the
            // catch and fail the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("spawnZones"), std::string::npos) << e.what();
        }
    }
}

TEST(TemplatesListTest, LooksUpTheFirstEntryWithAnId) {
    TemplatesList list;
    list.templates.push_back({1, engine::ObjectTemplate("First", [](engine::GameObject&) {})});
    // Duplicate ids are allowed in the list, and the earlier entry hides this one from lookup by
    // id.
    list.templates.push_back({1, engine::ObjectTemplate("Second", [](engine::GameObject&) {})});
    ASSERT_NE(list.GetTemplateWithId(1), nullptr);
    EXPECT_EQ(list.GetTemplateWithId(1)->name(), "First");
    EXPECT_EQ(list.GetTemplateWithId(7), nullptr);
    engine::Random random(5);
    EXPECT_EQ(TemplatesList{}.GetRandomTemplate(random), nullptr);
}

} // namespace
