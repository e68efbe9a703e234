// The player's booster timer icons: slots taken in start order and given back only after the fade,
// restarts that never stack, icons for types without a timer, the end of the match, and the radial image
// that shows them in front of the camera.
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Unseen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/ScriptableEvent.h"
#include "game/pickups/RadialFillImage.h"
#include "game/pickups/UnitBoosterTimer.h"
#include "game/pickups/UnitBoostersUI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace Talvik;
using namespace Talvik::PondRush;

// The appear time is exactly five of these steps, so waits built from the two constants end on a
// frame.
constexpr float kDt = 0.05f;
constexpr float kAppear = 0.25f;
const glm::vec3 kSlot0{100.0f, 400.0f, 0.0f};
const glm::vec3 kSlot1{180.0f, 400.0f, 0.0f};

// Handles to one icon's parts. The world owns them all, and the helpers dereference the timer, so
// they are valid only after MakeIcon has filled the struct.
struct Icon {
    UnitBoosterTimer* timer = nullptr;
    RadialFillImage* image = nullptr;
    engine::TextLabel* label = nullptr;
    engine::GameObject& object() const { return timer->gameObject(); }
    bool on() const { return object().activeSelf(); }
};

class BoosterTimersTest : public ::testing::Test {
protected:
    // Channels are shared assets: they outlive the scene.
    ScriptableEvent boosterEvent{"player_booster"};
    ScriptableEvent gameEndEvent{"game_end"};
    engine::World world{7};
    engine::Camera* camera = nullptr;
    UnitBoostersUI* ui = nullptr;
    Icon speed, magnet;

    void SetUp() override {
        engine::World::BuildScope scope(world);
        camera = &world.CreateObject("camera").AddComponent<engine::Camera>();
        camera->SetPixelSize(1000, 500);
        engine::GameObject& root = world.CreateObject("boosters");
        // Authored order: magnet's icon sits first in the row, so slots are not simply the icons' own places.
        magnet = MakeIcon(root, PowerupType::Magnet, kSlot0);
        speed = MakeIcon(root, PowerupType::Speed, kSlot1);
        ui = &root.AddComponent<UnitBoostersUI>();
        // The list's order defines the slots: slot 0 takes the authored place of the first timer,
        // the magnet's, and slot 1 that of the second. A speed icon that starts first therefore
        // has to move.
        ui->unitBoosterTimers = {magnet.timer, speed.timer};
        ui->playerBoosterEvent = &boosterEvent;
        ui->gameEndEvent = &gameEndEvent;
    }

    // Builds one icon as a chain: the timer drives the image, and the image writes the label. The
    // label and image are added first so that the later links have something to point at.
    Icon MakeIcon(engine::GameObject& root, PowerupType type, const glm::vec3& at) {
        Icon icon;
        engine::GameObject& object = world.CreateObject("icon", &root.transform());
        object.transform().SetLocalPosition(at);
        icon.label = &object.AddComponent<engine::TextLabel>();
        icon.image = &object.AddComponent<RadialFillImage>();
        icon.image->camera = camera;
        icon.image->label = icon.label;
        icon.image->innerRadius = 20.0f;
        icon.image->outerRadius = 30.0f;
        // Forty segments are 9 degrees each and two triangles each, which gives the ring test
        // below whole numbers to count.
        icon.image->segments = 40;
        icon.timer = &object.AddComponent<UnitBoosterTimer>();
        icon.timer->powerupType = type;
        icon.timer->timerImage = icon.image;
        icon.timer->appearTime = kAppear;
        return icon;
    }

    // Listeners run inside Invoke, so a test may check slots and scales straight after this call,
    // before any frame has passed.
    void Raise(PowerupType type, float duration) {
        boosterEvent.IntParameter = static_cast<int>(type);
        boosterEvent.FloatParameter = duration;
        boosterEvent.Invoke();
    }
    // Rounds to the nearest whole number of frames. Plain truncation could lose one when the float
    // division lands just under it, for example 19.999 instead of 20 for one second.
    void Seconds(float s) {
        for (int i = 0, n = static_cast<int>(std::lround(s / kDt)); i < n; ++i) world.Step(kDt);
    }
    // Null means the slot is free. An index past the last slot throws rather than reading out of
    // range.
    const UnitBoosterTimer* Owner(std::size_t slot) const { return ui->positions().at(slot).owner; }
    float Scale(const Icon& icon) const { return icon.object().transform().localScale().x; }
};

// The first step is what creates the slots and subscribes the screen to both channels, so the
// other tests also step once before they raise anything.
TEST_F(BoosterTimersTest, IconsStartOffWithOneEmptySlotEachAtTheirAuthoredPlaces) {
    world.Step(kDt);
    EXPECT_FALSE(speed.on());
    EXPECT_FALSE(magnet.on());
    ASSERT_EQ(ui->positions().size(), 2u);
    EXPECT_EQ(Owner(0), nullptr);
    EXPECT_EQ(Owner(1), nullptr);
    EXPECT_EQ(ui->positions()[0].position, kSlot0);
    EXPECT_EQ(ui->positions()[1].position, kSlot1);
    EXPECT_TRUE(boosterEvent.IsSubscribed(ui));
    EXPECT_TRUE(gameEndEvent.IsSubscribed(ui));
}

// Speed starts first and gets slot 0, although that is the magnet's authored place. When it ends,
// the magnet stays in slot 1 rather than sliding down, and the next start takes the lowest free
// slot again.
TEST_F(BoosterTimersTest, SlotsGoInStartOrderAndComeBackOnlyAfterTheFade) {
    world.Step(kDt);
    Raise(PowerupType::Speed, 1.0f);
    Raise(PowerupType::Magnet, 5.0f);
    EXPECT_EQ(Owner(0), speed.timer);
    EXPECT_EQ(Owner(1), magnet.timer);
    EXPECT_EQ(speed.object().transform().localPosition(), kSlot0);
    EXPECT_EQ(magnet.object().transform().localPosition(), kSlot1);

    Seconds(1.0f);
    EXPECT_TRUE(speed.timer->disappearing());
    EXPECT_TRUE(speed.on());
    EXPECT_EQ(Owner(0), speed.timer) << "the slot is held while the icon fades";
    // The fade takes five frames; the sixth is slack, so the check does not hang on rounding in
    // the summed steps.
    Seconds(kAppear + kDt);
    EXPECT_FALSE(speed.on());
    EXPECT_EQ(Owner(0), nullptr);
    EXPECT_EQ(Owner(1), magnet.timer);

    Raise(PowerupType::Speed, 2.0f);
    EXPECT_EQ(Owner(0), speed.timer);
    EXPECT_EQ(speed.object().transform().localPosition(), kSlot0);
}

// Nothing has been stepped when the zero scale and opacity are read, so the icon is already
// switched on but still invisible, without a flash at full size.
TEST_F(BoosterTimersTest, IconPopsInToFullScaleAndOpacityOverTheAppearTime) {
    world.Step(kDt);
    Raise(PowerupType::Magnet, 3.0f);
    EXPECT_TRUE(magnet.on());
    EXPECT_FLOAT_EQ(Scale(magnet), 0.0f);
    EXPECT_FLOAT_EQ(magnet.image->opacity, 0.0f);
    Seconds(kAppear);
    EXPECT_NEAR(Scale(magnet), 1.0f, 1e-4f);
    EXPECT_NEAR(magnet.image->opacity, 1.0f, 1e-4f);
    // The count runs while the icon is still popping in: 0.25 s of 3 s is gone, leaving about
    // 0.917 of the ring.
    EXPECT_NEAR(magnet.image->fillAmount, 1.0f - kAppear / 3.0f, 1e-4f);
}

TEST_F(BoosterTimersTest, SecondBoosterRestartsTheCountWithABounceInTheSameSlot) {
    world.Step(kDt);
    Raise(PowerupType::Magnet, 1.0f);
    Raise(PowerupType::Speed, 4.0f);
    // After 2 s the magnet's 1 s and its 0.25 s fade are both over, which frees slot 0, while
    // speed has 2 of its 4 s left in slot 1.
    Seconds(2.0f);
    EXPECT_NEAR(speed.timer->currentTime(), 2.0f, 1e-3f);

    // The restart replaces the count: 3 s, not the 2 s left plus 3. It takes effect inside the
    // call, so time and fill are read without a step.
    Raise(PowerupType::Speed, 3.0f);
    EXPECT_FLOAT_EQ(speed.timer->totalTime(), 3.0f);
    EXPECT_FLOAT_EQ(speed.timer->currentTime(), 3.0f);
    EXPECT_FLOAT_EQ(speed.image->fillAmount, 1.0f);
    // The magnet's slot has come free meanwhile; the counting speed icon stays where it is.
    EXPECT_EQ(Owner(0), nullptr);
    EXPECT_EQ(Owner(1), speed.timer);
    EXPECT_EQ(speed.object().transform().localPosition(), kSlot1);

    // The top of the bounce at 0.125 s falls between the frames at 0.10 and 0.15 s, so the sampled
    // peak stays a little under 1.15. That is why the lower bound is only 1.1.
    float peak = 0.0f;
    // Up and back in 0.125 s each: five frames of 0.05 s.
    for (int i = 0; i < 5; ++i) {
        world.Step(kDt);
        peak = std::max(peak, Scale(speed));
    }
    EXPECT_GT(peak, 1.1f);
    EXPECT_LE(peak, 1.15f + 1e-4f);
    EXPECT_NEAR(Scale(speed), 1.0f, 1e-4f);
    EXPECT_NEAR(speed.timer->currentTime(), 3.0f - 5 * kDt, 1e-3f) << "the new duration replaces the old one";
}

// The type is a plain integer so that a case can hold numbers that name no powerup, such as 42 or
// -1.
struct NoIconCase {
    const char* name;
    int type;
    float duration;
};

// The fixture already derives from the framework's Test class, so only the parameter interface is
// mixed in; TestWithParam would bring in a second Test base.
class BoosterWithoutTimer : public BoosterTimersTest, public ::testing::WithParamInterface<NoIconCase> {};

TEST_P(BoosterWithoutTimer, ChangesNothing) {
    const NoIconCase c = GetParam();
    world.Step(kDt);
    engine::LogCapture log;
    boosterEvent.IntParameter = c.type;
    boosterEvent.FloatParameter = c.duration;
    boosterEvent.Invoke();
    world.Step(kDt);
    EXPECT_FALSE(speed.on());
    EXPECT_FALSE(magnet.on());
    EXPECT_EQ(Owner(0), nullptr);
    EXPECT_EQ(Owner(1), nullptr);
}

// Not a number needs a case of its own: it compares false with everything, so a guard written as
// "duration <= 0" would let it through and start a count that cannot end.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoosterWithoutTimer,
    ::testing::Values(NoIconCase{"MathPlus", 2, 5.0f}, NoIconCase{"MathMinus", 3, 5.0f},
                      NoIconCase{"MathMultiply", 4, 5.0f}, NoIconCase{"Unknown", 42, 5.0f},
                      NoIconCase{"Negative", -1, 5.0f}, NoIconCase{"ZeroDuration", 0, 0.0f},
                      NoIconCase{"NegativeDuration", 1, -2.0f},
                      NoIconCase{"NaNDuration", 0, std::numeric_limits<float>::quiet_NaN()}),
    [](const auto& info) { return std::string(info.param.name); });

// Ten steps use up 0.5 s exactly, so the end lands on a frame. That frame must show zero, not a
// negative time, with the icon still on while its fade begins.
TEST_F(BoosterTimersTest, BoosterEndingExactlyOnAFrameShowsAnEmptyFillThenHides) {
    world.Step(kDt);
    Raise(PowerupType::Speed, 0.5f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(speed.timer->currentTime(), 0.0f);
    EXPECT_FLOAT_EQ(speed.image->fillAmount, 0.0f);
    EXPECT_TRUE(speed.timer->disappearing());
    EXPECT_EQ(speed.label->text, "0");
    EXPECT_FALSE(speed.image->fillRenderer()->visible) << "an empty ring draws nothing";
    Seconds(kAppear);
    EXPECT_FALSE(speed.on());
    EXPECT_FALSE(speed.label->visible);
    EXPECT_EQ(Owner(0), nullptr);
}

// Both boosters still have 9 s to run when the match ends, so their fades can come only from the
// event, which also sets the time left to zero.
TEST_F(BoosterTimersTest, MatchEndSendsEveryIconAwayOnceAndFreesTheSlots) {
    world.Step(kDt);
    Raise(PowerupType::Speed, 10.0f);
    Raise(PowerupType::Magnet, 10.0f);
    Seconds(1.0f);
    gameEndEvent.Invoke();
    EXPECT_TRUE(speed.timer->disappearing());
    EXPECT_TRUE(magnet.timer->disappearing());
    EXPECT_FLOAT_EQ(speed.timer->currentTime(), 0.0f);
    Seconds(0.1f);
    const float fading = speed.timer->opacity();
    // A second end (or a second stop) lets the running fade go on rather than popping the icon back.
    gameEndEvent.Invoke();
    // This equality is what catches a restarted fade. The wait that follows is a whole fade long,
    // so a restarted one would be over by then as well.
    EXPECT_FLOAT_EQ(speed.timer->opacity(), fading);
    Seconds(kAppear);
    EXPECT_FALSE(speed.on());
    EXPECT_FALSE(magnet.on());
    EXPECT_EQ(Owner(0), nullptr);
    EXPECT_EQ(Owner(1), nullptr);
}

TEST_F(BoosterTimersTest, BoosterCaughtDuringItsFadeComesBackFullyVisibleInItsSlot) {
    world.Step(kDt);
    Raise(PowerupType::Speed, 0.5f);
    Raise(PowerupType::Magnet, 5.0f);
    // Ten frames use up the booster and three of the five fade frames follow, so the icon is
    // partly transparent and still owns its slot when the next booster arrives.
    Seconds(0.5f + 0.15f);
    ASSERT_TRUE(speed.timer->disappearing());
    ASSERT_LT(speed.timer->opacity(), 1.0f);

    Raise(PowerupType::Speed, 2.0f);
    EXPECT_FALSE(speed.timer->disappearing());
    EXPECT_EQ(Owner(0), speed.timer);
    // Only 0.1 s of the old fade was left, so this wait runs well past its end. Had that fade not
    // been cancelled, it would have switched the icon off and freed the slot by now.
    Seconds(0.5f);
    EXPECT_TRUE(speed.on());
    EXPECT_NEAR(speed.timer->opacity(), 1.0f, 1e-4f);
    EXPECT_NEAR(Scale(speed), 1.0f, 1e-4f);
    EXPECT_EQ(Owner(0), speed.timer) << "the old fade's end must not free the slot";
    Seconds(1.5f + kAppear + kDt);
    EXPECT_FALSE(speed.on());
    EXPECT_EQ(Owner(0), nullptr);
}

// The second raise follows the re-enabling without a step in between, so the screen has to listen
// again as soon as it is enabled.
TEST_F(BoosterTimersTest, DisabledScreenHearsNoBoosters) {
    world.Step(kDt);
    ui->SetEnabled(false);
    Raise(PowerupType::Speed, 2.0f);
    EXPECT_FALSE(speed.on());
    ui->SetEnabled(true);
    Raise(PowerupType::Speed, 2.0f);
    EXPECT_TRUE(speed.on());
}

TEST_F(BoosterTimersTest, RingEmptiesClockwiseAndTheLabelCountsWholeSecondsUp) {
    world.Step(kDt);
    Raise(PowerupType::Magnet, 4.0f);
    Seconds(kAppear);
    Seconds(2.0f - kAppear);
    EXPECT_NEAR(magnet.image->fillAmount, 0.5f, 1e-4f);
    EXPECT_EQ(magnet.label->text, "2");
    // The reference is kept across later frames and read again at the end, which relies on the
    // image refilling this same mesh instead of making a new one.
    const engine::Mesh& mesh = *magnet.image->fillMesh();
    // Half of 40 segments: a sweep from 0 to 180 degrees.
    EXPECT_EQ(mesh.triangleCount(), 40u);
    const glm::vec3 last = mesh.vertices()[mesh.vertexCount() - 2];
    // Vertices come in pairs with the outer one first, so the second from last is the outer end of
    // the sweep. The angle is measured from +z towards +x, and the remainder folds it so that -180
    // and 180 degrees both pass.
    EXPECT_NEAR(std::remainder(glm::degrees(std::atan2(last.x, last.z)) - 180.0f, 360.0f), 0.0f, 1e-2f);
    // With 1.95 s left the label still reads 2, since seconds round up; 1 appears only once less
    // than a full second more remains, here at 0.95 s.
    world.Step(kDt);
    EXPECT_EQ(magnet.label->text, "2");
    Seconds(1.0f);
    EXPECT_EQ(magnet.label->text, "1");
    // Read again after frames nobody looked at: the ring shows the 0.95 s left of 4 (ten of 40 segments),
    // not the half read before.
    EXPECT_NEAR(magnet.image->fillAmount, 0.2375f, 1e-4f);
    // A fill of 0.2375 covers 9.5 of the 40 segments; the partial one still gets its two
    // triangles, so ten are drawn.
    EXPECT_EQ(mesh.triangleCount(), 20u);
}

// Nothing draws the world: the timers count and end as drawn, but the ring and its text are not
// placed again once the icon is on.
class UnseenBoosterTimersTest : public BoosterTimersTest {
protected:
    // The constructor runs before SetUp, so the world is already marked when the camera and icons
    // are created in it.
    UnseenBoosterTimersTest() { engine::MarkUnseen(world); }
};

TEST_F(UnseenBoosterTimersTest, TimersRunButTheRingIsLeftAsPlacedWhenEnabled) {
    world.Step(kDt);
    Raise(PowerupType::Magnet, 4.0f);
    Seconds(2.0f);
    // Reading the image gives current values even here, while the label keeps its old text. Code
    // that needs the time left in such a world must ask the image or the timer, not the label.
    EXPECT_NEAR(magnet.image->fillAmount, 0.5f, 1e-4f);
    EXPECT_EQ(magnet.image->text, "2");
    EXPECT_NE(magnet.label->text, "2") << "the label is not written every frame";
    Seconds(2.0f + kAppear + kDt);
    EXPECT_FALSE(magnet.on()) << "the icon still goes when its booster ends";
    EXPECT_EQ(Owner(0), nullptr);
}

TEST_F(BoosterTimersTest, RingCoversTheIconsPixelsInFrontOfTheCamera) {
    // A moved and turned camera makes the test strict: a ring placed along the world's axes, or
    // relative to the origin, would miss the expected pixels.
    camera->transform().SetPosition({3.0f, 10.0f, -4.0f});
    camera->transform().SetEulerAngles({40.0f, 25.0f, 0.0f});
    world.Step(kDt);
    Raise(PowerupType::Speed, 5.0f);
    Seconds(kAppear + kDt);
    engine::MeshRenderer* ring = speed.image->fillRenderer();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->drawable());
    EXPECT_EQ(ring->transform().parent(), &camera->transform());

    const glm::mat4 m = ring->transform().localToWorldMatrix();
    // The ring's own centre is taken to world space and projected back to pixels, so the check
    // covers its parent, position and scale together.
    const glm::vec3 centre = camera->WorldToScreenPoint(glm::vec3(m * glm::vec4(0, 0, 0, 1)));
    EXPECT_NEAR(centre.x, kSlot0.x, 0.05f);
    EXPECT_NEAR(centre.y, kSlot0.y, 0.05f);
    // The projected z is the distance in front of the camera; a ring nearer than the near plane
    // would be clipped away.
    EXPECT_GT(centre.z, camera->nearClipPlane);
    // The sweep starts at the top of the icon, outer radius in pixels at scale 1.
    const glm::vec3 top = camera->WorldToScreenPoint(glm::vec3(m * glm::vec4(speed.image->fillMesh()->vertices()[0], 1.0f)));
    EXPECT_NEAR(top.x, kSlot0.x, 0.05f);
    EXPECT_NEAR(top.y, kSlot0.y + 30.0f, 0.05f);
    // Its front faces the camera: the ring's up axis points back at the viewer.
    EXPECT_LT(glm::dot(ring->transform().up(), camera->transform().forward()), -0.999f);
    // The label is placed directly in screen pixels, so it needs no projection and must match the
    // slot exactly.
    EXPECT_EQ(speed.label->screenPosition, glm::vec2(kSlot0));
    EXPECT_TRUE(speed.label->visible);
}

TEST_F(BoosterTimersTest, ImageFadesWithItsIconAndHidesWhenOff) {
    world.Step(kDt);
    Raise(PowerupType::Magnet, 2.0f);
    world.Step(kDt);
    // One frame is 0.05 s of the 0.25 s appear time, so the colour's alpha must lie strictly
    // between its ends, whatever the easing curve.
    const float half = magnet.image->material().color().w;
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, 1.0f);
    EXPECT_FLOAT_EQ(magnet.label->color.w, magnet.image->opacity);
    // One frame has already passed, so this wait holds the rest of the count, the whole fade and
    // one frame to spare.
    Seconds(2.0f + kAppear);
    EXPECT_FALSE(magnet.on());
    EXPECT_FALSE(magnet.image->fillRenderer()->drawable());
    EXPECT_FALSE(magnet.label->drawable());
}

} // namespace
