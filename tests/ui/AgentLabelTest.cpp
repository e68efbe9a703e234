// A unit label: where it sits on screen (in view, pinned to the frame's border, behind the camera), the
// back plate width by power, the counting power number and the unit's colour.
#include "UiFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace uitest {
namespace {

// The label's border lies 50 pixels inside the left and right sides and 40 inside the bottom and
// top. Screen y grows upwards, so kT is the larger one.
constexpr float kL = 50.0f, kR = kWidth - 50.0f, kB = 40.0f, kT = kHeight - 40.0f;
constexpr float kCx = kWidth * 0.5f, kCy = kHeight * 0.5f;

class AgentLabelTest : public ::testing::Test {
protected:
    UiWorld w;
    engine::ObjectTemplate labelTemplate = LabelTemplate();
    DeathMatchAgentUI* label = nullptr;
    TestUnit unit;

    // The camera and the unit are set before a test places the label. The label pointer is not
    // owned here; it belongs to the instantiated object.
    void SetUp() override {
        unit = w.AddUnit({0.0f, 0.0f, 10.0f});
        engine::GameObject& object = labelTemplate.Instantiate(w.world);
        label = object.GetComponent<DeathMatchAgentUI>();
        label->CacheCamera(w.camera);
        label->SetAgent(*unit.agent);
    }
};

TEST_F(AgentLabelTest, UnitInViewShowsItsNickAboveItsProjectedPoint) {
    const glm::vec3 p(2.0f, 1.0f, 10.0f);
    // The expected place comes from the same camera, so the test checks the label's offsets and
    // not the projection.
    const glm::vec3 s = w.camera->WorldToScreenPoint(p);
    label->UpdatePosition(p);
    EXPECT_TRUE(label->nickShown());
    EXPECT_TRUE(label->nickLabel->visible);
    EXPECT_FLOAT_EQ(label->screenPosition().x, s.x);
    EXPECT_FLOAT_EQ(label->screenPosition().y, s.y + 30.0f);
    EXPECT_FLOAT_EQ(label->screenPosition().z, s.z);
    EXPECT_FLOAT_EQ(label->powerLabel->screenPosition.y, s.y + 30.0f);
    // Two offsets add up: the label sits 30 pixels above the projected point and the nick another
    // 20 above that.
    EXPECT_FLOAT_EQ(label->nickLabel->screenPosition.y, s.y + 30.0f + 20.0f);
    EXPECT_EQ(label->nickLabel->text, "Player");
}

enum class Edge { Left, Right, Bottom, Top };

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct PinCase {
    const char* name;
    glm::vec3 world;
    Edge edge;
};

// Out of the frame the label sits on the border where the line from the centre towards the unit leaves
// the frame, without its nick.
class PinnedLabelTest : public AgentLabelTest, public ::testing::WithParamInterface<PinCase> {};

TEST_P(PinnedLabelTest, SitsOnTheBorderTowardsTheUnit) {
    const PinCase& c = GetParam();
    label->UpdatePosition(c.world);
    const glm::vec3 pos = label->screenPosition();
    EXPECT_FALSE(label->nickShown());
    EXPECT_FALSE(label->nickLabel->visible);
    // A pinned label gets depth 0, while one in view keeps the depth of its projection.
    EXPECT_FLOAT_EQ(pos.z, 0.0f);
    switch (c.edge) {
    case Edge::Left: EXPECT_FLOAT_EQ(pos.x, kL); break;
    case Edge::Right: EXPECT_FLOAT_EQ(pos.x, kR); break;
    case Edge::Bottom: EXPECT_FLOAT_EQ(pos.y, kB); break;
    case Edge::Top: EXPECT_FLOAT_EQ(pos.y, kT); break;
    }
    // Checked for both axes, because pinning to one edge must not push the label past a
    // neighbouring one.
    EXPECT_GE(pos.x, kL);
    EXPECT_LE(pos.x, kR);
    EXPECT_GE(pos.y, kB);
    EXPECT_LE(pos.y, kT);

    // On the line from the centre towards the unit's projection (of the point brought in front of the
    // camera), on the unit's side of the centre.
    const glm::vec3 f(0.0f, 0.0f, 1.0f);
    glm::vec3 p = c.world;
    // A point behind is moved forward by 1.01 times its depth, so z = -10 becomes 0.1, just in
    // front, with x and y unchanged. Projecting it from behind would swap the sides. The dot
    // product uses the world point itself, which holds for a camera at the origin looking along
    // +z.
    if (glm::dot(f, p) <= 0.0f) p = p - f * (1.01f * glm::dot(f, p));
    const glm::vec3 s = w.camera->WorldToScreenPoint(p);
    const glm::vec2 toUnit(s.x - kCx, s.y - kCy), toLabel(pos.x - kCx, pos.y - kCy);
    const float cross = toUnit.x * toLabel.y - toUnit.y * toLabel.x;
    // The cross product over the length of toUnit is the label's distance from the line, here at
    // most 0.05 pixels.
    EXPECT_NEAR(cross / glm::length(toUnit), 0.0f, 0.05f);
    // The line runs both ways from the centre, so the distance alone would also accept the
    // opposite border.
    EXPECT_GT(glm::dot(toUnit, toLabel), 0.0f);
}

// With equal offsets to the side and upwards, the line meets the top first, because the frame is
// wider than it is high. The cases behind the camera expect the unit's own side, not the mirrored
// one.
INSTANTIATE_TEST_SUITE_P(Cases, PinnedLabelTest,
                         ::testing::Values(PinCase{"FarRightLittleAbove", {100.0f, 1.0f, 10.0f}, Edge::Right},
                                           PinCase{"FarLeftLittleBelow", {-100.0f, -1.0f, 10.0f}, Edge::Left},
                                           PinCase{"AboveAndRight", {30.0f, 30.0f, 10.0f}, Edge::Top},
                                           PinCase{"BelowAndLeft", {-30.0f, -30.0f, 10.0f}, Edge::Bottom},
                                           PinCase{"BehindOnTheLeft", {-5.0f, 0.0f, -10.0f}, Edge::Left},
                                           PinCase{"BehindOnTheRight", {5.0f, 1.0f, -10.0f}, Edge::Right},
                                           PinCase{"BesideOnTheLeft", {-5.0f, 0.5f, 0.0f}, Edge::Left}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AgentLabelTest, FarRightNearTheCentresHeightStaysCloseToThatHeight) {
    label->UpdatePosition({100.0f, 1.0f, 10.0f});
    EXPECT_FLOAT_EQ(label->screenPosition().x, kR);
    EXPECT_GT(label->screenPosition().y, kCy);
    // The unit is 100 to the side and 1 up, so the label rises by about a hundredth of its way to
    // the border, just a few pixels.
    EXPECT_LT(label->screenPosition().y, kCy + 10.0f);
}

TEST_F(AgentLabelTest, StraightAboveTheCentreIsPinnedToTheTopMiddleNotToACorner) {
    label->UpdatePosition({0.0f, 30.0f, 10.0f});
    // Makes sure the sideways offset is exactly zero, the case where a slope of height over width
    // cannot be formed.
    ASSERT_FLOAT_EQ(w.camera->WorldToScreenPoint({0.0f, 30.0f, 10.0f}).x, kCx);
    EXPECT_FLOAT_EQ(label->screenPosition().x, kCx);
    EXPECT_FLOAT_EQ(label->screenPosition().y, kT);
}

TEST_F(AgentLabelTest, FrameEdgesCountAsInside) {
    // A point projecting exactly onto the left edge of the frame.
    const glm::vec3 s = w.camera->WorldToScreenPoint({-1.0f, 0.0f, 10.0f});
    // The frame margins are whole pixels, so the projected x is rounded down. That keeps the point
    // on the edge, or less than a pixel inside it if the projection is not whole.
    label->screenFrame = {static_cast<int>(std::floor(s.x)), 0};
    label->UpdatePosition({-1.0f, 0.0f, 10.0f});
    EXPECT_TRUE(label->nickShown());
}

TEST_F(AgentLabelTest, FollowsAResizedOutput) {
    // The size changes after the label was given its camera, so the border has to follow the
    // camera's current size and not one remembered from SetUp.
    w.camera->SetPixelSize(2000, 1000);
    label->UpdatePosition({100.0f, 0.0f, 10.0f});
    EXPECT_FLOAT_EQ(label->screenPosition().x, 2000.0f - 50.0f);
}

struct BackCase {
    int power;
    float width;
};

TEST_F(AgentLabelTest, BackPlateWidthIsThatOfTheFirstCapAtOrAboveThePower) {
    // Caps 5, 10, 20 with widths 10, 20, 30; a power above every cap keeps the width it had.
    const BackCase cases[] = {{0, 10.0f}, {5, 10.0f}, {6, 20.0f}, {20, 30.0f}, {25, 30.0f}, {1, 10.0f}, {25, 10.0f}};
    // The order of the rows matters, as the label keeps its width between them. Power 6 passes cap
    // 5 and takes cap 10, width 20. Power 25 is above the last cap, so it stays at 30 after the
    // row with 20, but at 10 after the row with 1.
    for (const BackCase& c : cases) {
        label->UpdatePower(c.power);
        EXPECT_FLOAT_EQ(label->back->backSize.x, c.width) << "power " << c.power;
        EXPECT_FLOAT_EQ(label->back->backSize.y, 30.0f) << "the height stays";
    }
}

TEST_F(AgentLabelTest, PowerNumberCountsToTheNewValue) {
    EXPECT_EQ(label->powerLabel->text, "1");
    label->UpdatePower(11);
    EXPECT_EQ(label->targetPower(), 11);
    // The new target is taken at once, but the text changes only as time passes.
    EXPECT_EQ(label->powerLabel->text, "1");
    w.Seconds(0.1f);
    EXPECT_GT(label->shownPower(), 1);
    EXPECT_LT(label->shownPower(), 11);
    // Together with the step before, about 0.22 s, by which the count must have arrived.
    w.Seconds(0.12f);
    EXPECT_EQ(label->powerLabel->text, "11");
    // Down again, and a change while counting heads for the newest value.
    label->UpdatePower(4);
    w.Seconds(0.1f);
    // Comes while the number is still on its way from 11 to 4; the count must end at 2 and not
    // stop at the older target.
    label->UpdatePower(2);
    w.Seconds(0.3f);
    EXPECT_EQ(label->powerLabel->text, "2");
}

TEST_F(AgentLabelTest, ColourComesFromTheUnitsMaterialWhenKnown) {
    // No material: white, and UpdateMaterial leaves the labels alone.
    EXPECT_EQ(label->GetUIColor(), glm::vec4(1.0f));
    // A colour unlike white, so that an unwanted write by UpdateMaterial would show.
    label->nickLabel->color = {0.2f, 0.2f, 0.2f, 1.0f};
    label->UpdateMaterial();
    EXPECT_EQ(label->nickLabel->color, glm::vec4(0.2f, 0.2f, 0.2f, 1.0f));

    const glm::vec4 red(1.0f, 0.1f, 0.1f, 1.0f);
    TestUnit bot = w.AddUnit({0.0f, 0.0f, 5.0f}, &red);
    // The label is handed to another unit, and the colour, nick and id checked below must all come
    // from the new one.
    label->SetAgent(*bot.agent);
    label->UpdateMaterial();
    EXPECT_EQ(label->GetUIColor(), red);
    EXPECT_EQ(label->back->backColor, red);
    EXPECT_EQ(label->nickLabel->color, red);
    EXPECT_EQ(label->GetNick(), "Bot 1");
    EXPECT_EQ(label->AgentId(), 1);
}

TEST_F(AgentLabelTest, WithoutACameraTheLabelStaysWhereItIs) {
    label->UpdatePosition({0.0f, 0.0f, 10.0f});
    const glm::vec3 before = label->screenPosition();
    label->CacheCamera(nullptr);
    // With a camera this point would pin the label to the right border, so an unchanged position
    // shows that the update did nothing.
    label->UpdatePosition({100.0f, 0.0f, 10.0f});
    EXPECT_EQ(label->screenPosition(), before);
}

} // namespace
} // namespace uitest
