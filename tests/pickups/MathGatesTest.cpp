/*
 * Tests math gates from their label text up to their placement in a level. The first two groups
 * call static helpers directly with tables of cases: one turns powerup data into a label, the
 * other turns a draw into a template index. The fixture then builds a spawner whose template makes
 * complete gates, and the tests spawn, collect and destroy them while watching which points are
 * free. A point is occupied from the moment a gate is placed on it until that gate is really gone.
 */
#include "CaseNames.h"
#include "PickupsFixture.h"

#include "engine/core/Log.h"
#include "engine/render/TextLabel.h"
#include "game/pickups/Coin.h"
#include "game/pickups/MathPowerup.h"
#include "game/pickups/MathPowerupsSpawner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace PickupsTest;

namespace {

struct LabelCase {
    PowerupType type;
    float power;
    const char* label;
};
// Both type and power go into the name, because two MathPlus cases differ only in power and test
// names have to be unique.
inline std::string CaseName(const LabelCase& c) { return "type" + testnames::Number(static_cast<int>(c.type)) + "_power_" + testnames::Number(c.power); }

class MathLabelTest : public ::testing::TestWithParam<LabelCase> {};

// The fraction is cut off, not rounded, so 4.9 shows as "+4". A type that is not a math operation
// gets the bare number without a sign.
TEST_P(MathLabelTest, SignThenTruncatedAmount) {
    PowerupData d{0, GetParam().type, GetParam().power, 0};
    EXPECT_EQ(MathPowerup::LabelFor(d), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Labels, MathLabelTest,
                         ::testing::Values(LabelCase{PowerupType::MathMinus, 3, "-3"},
                                           LabelCase{PowerupType::MathPlus, 10, "+10"},
                                           LabelCase{PowerupType::MathMultiply, 2, "x2"},
                                           LabelCase{PowerupType::MathPlus, 4.9f, "+4"},
                                           LabelCase{PowerupType::Speed, 3, "3"}), testnames::ByName());

struct WeightCase {
    std::vector<int> weights;
    // Entry chosen for draws 0, 1, 2, ...
    std::vector<std::size_t> chosen;
};
inline std::string CaseName(const WeightCase& c) { return "weights_" + testnames::Join(c.weights); }

class WeightedChoiceTest : public ::testing::TestWithParam<WeightCase> {};

// The running total is compared inclusively. With weights 3 and 5, draws 0 to 3 fall to the first
// entry and 4 to 7 to the second, so the shares are 4 and 4. With 2, 2, 2 they become 3, 2 and 1:
// the last entry loses what the first gains.
TEST_P(WeightedChoiceTest, FirstEntryWinsOneDrawMoreThanItsWeight) {
    std::vector<WeightedTemplate> templates;
    // The choice reads only the weights, so a null template is enough.
    for (int w : GetParam().weights) templates.push_back({w, nullptr});
    for (std::size_t r = 0; r < GetParam().chosen.size(); ++r)
        EXPECT_EQ(MathPowerupsSpawner::ChooseByWeight(templates, static_cast<int>(r)), GetParam().chosen[r])
            << "draw " << r;
}

INSTANTIATE_TEST_SUITE_P(Weights, WeightedChoiceTest,
                         ::testing::Values(WeightCase{{1, 1}, {0, 0}},
                                           WeightCase{{3, 5}, {0, 0, 0, 0, 1, 1, 1, 1}},
                                           WeightCase{{2, 2, 2}, {0, 0, 0, 1, 1, 2}}), testnames::ByName());

class MathGatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each row holds id, type, power and a last value that is 0 for the math types. Gates
        // refer to these rows by id, so 10 stands for "+10", 20 for "-3" and 30 for "x2".
        stage.settings.powerups = {{1, PowerupType::Speed, 3, 5},
                                   {2, PowerupType::Magnet, 1, 6},
                                   {10, PowerupType::MathPlus, 10, 0},
                                   {20, PowerupType::MathMinus, 3, 0},
                                   {30, PowerupType::MathMultiply, 2, 0}};
        // The body runs when a gate is built, not here, and reads gateIds at that moment. A test
        // can therefore change the ids after SetUp, as long as it does so before spawning.
        gateTemplate = engine::ObjectTemplate{"Gate", [this](engine::GameObject& root) {
                                                  auto& coin = root.AddComponent<Coin>();
                                                  coin.coinsController = &stage.coins;
                                                  auto& label = root.AddComponent<engine::TextLabel>();
                                                  auto& gate = root.AddComponent<MathPowerup>();
                                                  gate.ids.assign(gateIds.begin(), gateIds.end());
                                                  gate.powerup = &coin;
                                                  gate.mathLabel = &label;
                                                  gate.settings = &stage.settings;
                                              }};
    }

    // Builds a level with a separate child as the parent for gates. The scope delays the creation
    // hooks until the spawner is fully wired, which matters most when spawnOnStart is true.
    MathPowerupsSpawner& MakeSpawner(std::vector<glm::vec3> points, bool spawnOnStart = false) {
        engine::World::BuildScope scope(stage.world);
        engine::GameObject& level = stage.world.CreateObject("Level");
        // The offset of 100 separates local from world coordinates: a gate at the local point (5,
        // 0, 0) has to show up at x = 105.
        level.transform().SetPosition(glm::vec3(100.0f, 0.0f, 0.0f));
        root = &stage.world.CreateObject("Gates", &level.transform());
        auto& spawner = level.AddComponent<MathPowerupsSpawner>();
        spawner.objectsRoot = &root->transform();
        spawner.templates = {{1, &gateTemplate}};
        spawner.spawnPositions = std::move(points);
        spawner.spawnOnStart = spawnOnStart;
        return spawner;
    }

    // Objects waiting to be destroyed are still children of the root, so they are left out to
    // count only the gates that remain.
    std::vector<engine::GameObject*> Gates() const {
        std::vector<engine::GameObject*> out;
        for (engine::Transform* t : root->transform().children())
            if (!t->gameObject().destroyPending()) out.push_back(&t->gameObject());
        return out;
    }

    Stage stage;
    std::vector<int> gateIds{10};
    engine::ObjectTemplate gateTemplate;
    // Null until MakeSpawner runs, so Gates can be called only after it.
    engine::GameObject* root = nullptr;
};

TEST_F(MathGatesTest, GateBecomesOneOfItsIdsAndShowsIt) {
    gateIds = {10, 20, 30};
    MathPowerupsSpawner& spawner = MakeSpawner({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {15, 0, 0}, {20, 0, 0}, {25, 0, 0}});
    spawner.Spawn(6);
    stage.Frames(1);
    std::set<std::string> labels;
    for (engine::GameObject* g : Gates()) {
        const int id = g->GetComponent<Coin>()->GetId();
        const std::string label = g->GetComponent<engine::TextLabel>()->text;
        EXPECT_EQ(label, MathPowerup::LabelFor(*stage.settings.GetPowerupById(id)));
        labels.insert(label);
    }
    EXPECT_EQ(Gates().size(), 6u);
    // Six picks among three ids need to give only two different labels. The test asks for variety,
    // not for each id to turn up.
    EXPECT_GE(labels.size(), 2u) << "random choice among the ids";
}

TEST_F(MathGatesTest, GateWithAnUnknownIdKeepsItAndLogs) {
    gateIds = {77};
    MathPowerupsSpawner& spawner = MakeSpawner({{0, 0, 0}});
    engine::LogCapture log;
    spawner.Spawn(1);
    stage.Frames(1);
    ASSERT_EQ(Gates().size(), 1u);
    // The lookup fails, but the coin still carries the id, so a wrong setting shows up in the log
    // instead of as a missing gate.
    EXPECT_EQ(Gates()[0]->GetComponent<Coin>()->GetId(), 77);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no powerup with id 77"));
}

TEST_F(MathGatesTest, SpawnFillsOnlyFreePointsAndAFreedPointIsReused) {
    MathPowerupsSpawner& spawner = MakeSpawner({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}, true);
    stage.Frames(1); // spawnOnStart: Spawn(0) with objectsCount 5 and 3 points
    ASSERT_EQ(Gates().size(), 3u);
    EXPECT_TRUE(spawner.FreeIndexes().empty());
    std::set<float> xs;
    for (engine::GameObject* g : Gates()) xs.insert(g->transform().position().x);
    EXPECT_EQ(xs, (std::set<float>{100.0f, 105.0f, 110.0f})) << "positions are local to the root";

    // With no free point left, another request adds nothing.
    spawner.Spawn(0);
    EXPECT_EQ(Gates().size(), 3u);

    // One gate is collected and animated away.
    Unit a = stage.MakeUnit("A", glm::vec3(-50.0f, 0.0f, 0.0f));
    engine::GameObject* taken = Gates()[1];
    const glm::vec3 freedAt = taken->transform().position();
    stage.coins.CollectCoin(&taken->transform(), &a.root->transform());
    // The unit starts with power 1 and the gate adds 10.
    EXPECT_EQ(a.agent->GetPower(), 11);
    // Collecting does not free the point at once. The second gives the take-away animation time to
    // finish and the gate time to be destroyed.
    stage.Seconds(1.0f);
    ASSERT_EQ(Gates().size(), 2u);
    ASSERT_EQ(spawner.FreeIndexes().size(), 1u);

    spawner.Spawn(0);
    ASSERT_EQ(Gates().size(), 3u);
    EXPECT_TRUE(spawner.FreeIndexes().empty());
    // The new gate is the last child of the root, and it stands exactly where the collected one
    // was.
    EXPECT_EQ(Gates().back()->transform().position(), freedAt);
}

TEST_F(MathGatesTest, AGateSwitchedOffAndOnKeepsItsPointUntilItIsGone) {
    MathPowerupsSpawner& spawner = MakeSpawner({{0, 0, 0}}, true);
    stage.Frames(1);
    ASSERT_EQ(Gates().size(), 1u);
    engine::GameObject* gate = Gates()[0];
    // Being switched off is not the same as being gone. If this freed the point, the next Spawn
    // would put a second gate on top of the first.
    gate->SetActive(false);
    gate->SetActive(true);
    EXPECT_TRUE(spawner.FreeIndexes().empty());
    spawner.Spawn(0);
    EXPECT_EQ(Gates().size(), 1u) << "no second gate on the same point";
    stage.world.Destroy(*gate);
    stage.Frames(1);
    EXPECT_EQ(spawner.FreeIndexes().size(), 1u);
}

TEST_F(MathGatesTest, WithoutTemplatesNothingIsPlacedAndThePointStaysFree) {
    MathPowerupsSpawner& spawner = MakeSpawner({{0, 0, 0}});
    spawner.templates.clear();
    engine::LogCapture log;
    spawner.Spawn(1);
    EXPECT_TRUE(Gates().empty());
    // The failed attempt must not use up the point, or it would stay blocked with no gate to
    // release it.
    EXPECT_EQ(spawner.FreeIndexes().size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(MathGatesTest, WeightedDrawsFollowTheWeights) {
    engine::ObjectTemplate other{"Other", [](engine::GameObject&) {}};
    // Points are tracked by index, so 400 of them can share one position and still each take an
    // object.
    std::vector<glm::vec3> points(400, glm::vec3(0.0f));
    MathPowerupsSpawner& spawner = MakeSpawner(points);
    spawner.templates = {{3, &gateTemplate}, {5, &other}};
    spawner.Spawn(400);
    int gates = 0;
    for (engine::GameObject* g : Gates())
        if (g->name() == "Gate") ++gates;
    // The first entry wins 4 draws of 8.
    EXPECT_NEAR(gates / 400.0, 0.5, 0.08);
}

} // namespace
