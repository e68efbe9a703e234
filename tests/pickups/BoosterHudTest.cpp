// The booster icons' content file (shipped table, bad values named) and the icons as the game scene builds
// them: a row at the authored screen point, wired to the shared booster and match-end channels.
#include "app/BoosterHudBuilder.h"
#include "app/GameAssets.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/pickups/BoosterHudSettings.h"
#include "game/pickups/RadialFillImage.h"
#include "game/pickups/UnitBoosterTimer.h"
#include "game/pickups/UnitBoostersUI.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

namespace PR = Talvik::PondRush;

// Reads the shipped table afresh on each call, so a caller may edit its copy without touching
// another test's. A missing or malformed file makes the parse throw, which fails the test instead
// of letting it run on an empty document.
nlohmann::json Shipped() {
    std::ifstream in(std::string(POND_CONTENT_DIR) + "/booster_hud.json");
    return nlohmann::json::parse(in);
}

// The built-in layout has two icons as well, so the icon count alone cannot tell a good load from
// a fallback. The empty error log does, which is why the capture has to exist before Load runs.
TEST(BoosterHudSettings, ShippedFileHasAnIconPerTimedBooster) {
    engine::LogCapture log;
    const PR::BoosterHudSettings s = PR::BoosterHudSettings::Load();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    ASSERT_EQ(s.icons.size(), 2u);
    EXPECT_EQ(s.icons[0].type, PR::PowerupType::Speed);
    EXPECT_EQ(s.icons[1].type, PR::PowerupType::Magnet);
    EXPECT_LT(s.innerRadius, s.outerRadius);
}

TEST(BoosterHudSettings, MissingFileFallsBackToTheBuiltInLayoutWithAnError) {
    engine::LogCapture log;
    const PR::BoosterHudSettings s = PR::BoosterHudSettings::Load("no_such_booster_hud.json");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "BoosterHudSettings"));
    EXPECT_EQ(s.icons.size(), 2u);
}

// One edit to the otherwise valid shipped table: the pointer picks the field, the value replaces
// it, and a discarded value means the field is erased. The complaint is a piece of text the
// resulting error has to contain.
struct BadValue {
    const char* name;
    nlohmann::json::json_pointer where;
    nlohmann::json value;
    const char* complaint;
};

class BoosterHudBadContent : public ::testing::TestWithParam<BadValue> {};

TEST_P(BoosterHudBadContent, IsRejectedNamingTheField) {
    nlohmann::json j = Shipped();
    // Erasing needs the containing object and the last key: "/row/slotSpacing" splits into "/row"
    // and "slotSpacing". The key is passed as a string, so this branch works for object members
    // and not for list elements.
    if (GetParam().value.is_discarded())
        j.at(GetParam().where.parent_pointer()).erase(GetParam().where.back());
    else
        j[GetParam().where] = GetParam().value;
    engine::ContentFile file = engine::ContentFile::Parse(j.dump(), "booster_hud.json");
    try {
        // Reaching the next line means the bad value was accepted. An exception of another type is
        // not caught here, and the test framework reports it as a failure too.
        PR::BoosterHudSettings::FromJson(file.root());
        FAIL() << "accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr(GetParam().complaint));
        EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr("booster_hud.json"));
    }
}

using Ptr = nlohmann::json::json_pointer;
// Marks a removal in the table below. Parsed documents do not hold discarded values, so it cannot
// be mistaken for a real replacement such as null.
const nlohmann::json kRemove = nlohmann::json(nlohmann::json::value_t::discarded);

// Some cases lean on what the file ships with. TwoIconsOneType sets icon 1 to Speed and clashes
// because icon 0 is Speed already; RingInsideOut sets only the outer radius to 10, so the shipped
// inner radius must be at least that.
INSTANTIATE_TEST_SUITE_P(
    Values, BoosterHudBadContent,
    ::testing::Values(BadValue{"UnknownType", Ptr("/icons/0/type"), "Teleport", "'Teleport' is not a powerup type"},
                      BadValue{"MathTypeHasNoTimer", Ptr("/icons/1/type"), "MathPlus", "not a timed booster"},
                      BadValue{"TwoIconsOneType", Ptr("/icons/1/type"), "Speed", "has an icon already"},
                      BadValue{"NoIcons", Ptr("/icons"), nlohmann::json::array(), "non-empty list"},
                      BadValue{"RingInsideOut", Ptr("/ring/outerRadius"), 10, "more than innerRadius"},
                      BadValue{"TooFewSegments", Ptr("/ring/segments"), 2, "segments"},
                      BadValue{"NegativeAppearTime", Ptr("/motion/appearTime"), -0.1, "appearTime"},
                      BadValue{"SecondsNotShown", Ptr("/label/secondsFormat"), "s", "secondsFormat"},
                      BadValue{"BadColour", Ptr("/icons/0/color"), "yellow", "color"},
                      BadValue{"NoRowSpacing", Ptr("/row/slotSpacing"), kRemove, "slotSpacing"}),
    [](const auto& info) { return std::string(info.param.name); });

class BoosterHudBuilderTest : public ::testing::Test {
protected:
    // Declaration order matters: the assets are built from the store, and the world is destroyed
    // before the assets whose channels its icons listen to.
    engine::MemoryStore store;
    pond::GameAssets assets{store};
    PR::BoosterHudSettings settings = PR::BoosterHudSettings::Load();
    engine::World world{5};
    engine::Camera* camera = nullptr;
    PR::UnitBoostersUI* ui = nullptr;

    void SetUp() override {
        engine::World::BuildScope scope(world);
        camera = &world.CreateObject("Main Camera").AddComponent<engine::Camera>();
        camera->SetPixelSize(1280, 720);
        ui = &pond::BuildBoosterHud(world, assets, *camera, settings);
    }

    // The channel carries its payload in fields, so both are filled in before Invoke; listeners
    // read them during the call.
    void Raise(PR::PowerupType type, float duration) {
        assets.playerBoosterEvent.IntParameter = static_cast<int>(type);
        assets.playerBoosterEvent.FloatParameter = duration;
        assets.playerBoosterEvent.Invoke();
    }
};

TEST_F(BoosterHudBuilderTest, MagnetFirstTakesTheRowsFirstPlaceOnTheScreen) {
    world.Step(0.02f);
    ASSERT_EQ(ui->unitBoosterTimers.size(), settings.icons.size());
    for (PR::UnitBoosterTimer* t : ui->unitBoosterTimers) EXPECT_FALSE(t->gameObject().activeSelf());

    Raise(PR::PowerupType::Magnet, 6.0f);
    world.Step(0.02f);
    // Two orders meet here: timers keep the file's order, so Magnet is index 1, while slots go by
    // start order, so the first booster raised owns slot 0.
    PR::UnitBoosterTimer* magnet = ui->unitBoosterTimers.at(1);
    ASSERT_EQ(magnet->GetPowerupType(), PR::PowerupType::Magnet);
    EXPECT_TRUE(magnet->gameObject().activeSelf());
    EXPECT_EQ(ui->positions().at(0).owner, magnet);
    // The viewport point is a fraction of the output size and the offset is added in plain pixels,
    // so only the first part changes with a resize.
    const glm::vec2 first = settings.viewportPoint * glm::vec2(1280.0f, 720.0f) + settings.pixelOffset;
    EXPECT_NEAR(magnet->transform().position().x, first.x, 1e-3f);
    EXPECT_NEAR(magnet->transform().position().y, first.y, 1e-3f);

    // Resized output: the row follows its anchor.
    camera->SetPixelSize(800, 600);
    world.Step(0.02f);
    const glm::vec2 moved = settings.viewportPoint * glm::vec2(800.0f, 600.0f) + settings.pixelOffset;
    EXPECT_NEAR(magnet->transform().position().y, moved.y, 1e-3f);

    auto* image = magnet->gameObject().GetComponent<PR::RadialFillImage>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->fillRenderer(), nullptr);
    EXPECT_TRUE(image->fillRenderer()->drawable());
    EXPECT_EQ(image->color, settings.icons[1].color);
}

TEST_F(BoosterHudBuilderTest, MatchEndChannelHidesTheIcons) {
    world.Step(0.02f);
    Raise(PR::PowerupType::Speed, 6.0f);
    world.Step(0.02f);
    assets.gameEndEvent.Invoke();
    // Thirty steps of 0.02 s make 0.6 s, far less than the 6 s booster, so the icon can only have
    // gone because the match ended.
    for (int i = 0; i < 30; ++i) world.Step(0.02f);
    for (PR::UnitBoosterTimer* t : ui->unitBoosterTimers) EXPECT_FALSE(t->gameObject().activeSelf());
    for (const auto& slot : ui->positions()) EXPECT_EQ(slot.owner, nullptr);
}

} // namespace
