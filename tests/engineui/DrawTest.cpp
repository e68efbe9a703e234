/*
 * Builds small node trees, paints them through the fixture and checks the draw list that comes
 * out: its quads, clip rectangles and texture paths. Components are set up first and painted
 * afterwards, because the tests read a change only from the list of the next paint. A paint
 * replaces the earlier quads, so one test can alter a setting, paint again and compare counts. The
 * mask test also asks the event system for hits, since drawing and hit testing have to agree on
 * what is clipped.
 */
#include "UiNodesFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiRawImage.h"
#include "engine/ui/UiSprites.h"

#include <span>

namespace {

using engine::UiQuad;
using engine::UiQuadKind;
using uitest::Near;

class Draw : public uitest::UiFixture {
protected:
    // Anchor and pivot are both the top-left corner, so position is that corner's offset with y
    // pointing up: {100, -100} lands at window pixel (100, 100) in the reference size.
    engine::UiImage& Image(const std::string& name, glm::vec2 position, glm::vec2 size, engine::GameObject* parent = nullptr) {
        auto& o = Placed(name, {0.0f, 1.0f}, position, size, parent, {0.0f, 1.0f});
        return o.AddComponent<engine::UiImage>();
    }
    // At 1080 x 1920 the scale is 1, so canvas units are pixels (y flipped).
    void PaintReference() { Paint(1080, 1920); }
};

TEST_F(Draw, RadialFillReachesTheDrawListClampedAndEmptyWhenNothingIsSwept) {
    auto& image = Image("Timer", {0.0f, 0.0f}, {100.0f, 100.0f});
    image.type = engine::UiImageType::Filled;
    image.fill.originDegrees = 90.0f;
    image.fill.clockwise = false;
    image.SetFillAmount(0.25f);
    PaintReference();
    ASSERT_EQ(list.quads.size(), 1u);
    // Refers into the list, so it must not be used after the next paint refills it.
    const UiQuad& q = list.quads[0];
    EXPECT_EQ(q.fill.method, engine::UiRadialFill::Method::Radial360);
    EXPECT_FLOAT_EQ(q.fill.originDegrees, 90.0f);
    EXPECT_FALSE(q.fill.clockwise);
    EXPECT_FLOAT_EQ(q.fill.amount, 0.25f);

    image.SetFillAmount(1.5f);
    PaintReference();
    ASSERT_EQ(list.quads.size(), 1u);
    EXPECT_FLOAT_EQ(list.quads[0].fill.amount, 1.0f);

    image.SetFillAmount(0.0f);
    PaintReference();
    EXPECT_TRUE(list.quads.empty());

    // A simple image never carries a fill, whatever its fill fields say.
    image.type = engine::UiImageType::Simple;
    // The fill amount is still 0 here, which drew nothing as Filled; one quad now shows that the
    // type decides.
    PaintReference();
    ASSERT_EQ(list.quads.size(), 1u);
    EXPECT_EQ(list.quads[0].fill.method, engine::UiRadialFill::Method::None);
}

TEST_F(Draw, ShapesCarryTheirParametersInWindowPixels) {
    auto& rounded = Image("Rounded", {0.0f, 0.0f}, {200.0f, 100.0f});
    rounded.sprite = "roundedRect"; // radius 24 in the sprite table
    auto& ring = Image("Ring", {0.0f, -200.0f}, {100.0f, 100.0f});
    ring.sprite = "ring"; // thickness 8
    auto& star = Image("Star", {0.0f, -400.0f}, {100.0f, 100.0f});
    star.sprite = "star";
    Paint(540, 960); // scale 0.5
    ASSERT_EQ(list.quads.size(), 3u);
    EXPECT_EQ(list.quads[0].kind, UiQuadKind::RoundedRect);
    // Lengths follow the canvas scale: radius 24 * 0.5 = 12 here, and the ring's thickness 8 * 0.5
    // = 4 below.
    EXPECT_FLOAT_EQ(list.quads[0].params.x, 12.0f);
    EXPECT_TRUE(Near(list.quads[0].max - list.quads[0].min, {100.0f, 50.0f}));
    EXPECT_EQ(list.quads[1].kind, UiQuadKind::Ring);
    EXPECT_FLOAT_EQ(list.quads[1].params.x, 4.0f);
    EXPECT_EQ(list.quads[2].kind, UiQuadKind::Star);
    EXPECT_FLOAT_EQ(list.quads[2].params.x, 5.0f);
    EXPECT_FLOAT_EQ(list.quads[2].params.y, 0.45f);
}

TEST_F(Draw, SlicedPictureKeepsItsBordersAndShrinksThemInSmallRectangles) {
    auto& image = Image("Panel", {0.0f, 0.0f}, {200.0f, 100.0f});
    image.sprite = "panel"; // 48 x 48 picture, 16 pixel borders
    image.type = engine::UiImageType::Sliced;
    PaintReference();
    ASSERT_EQ(list.quads.size(), 9u);
    // The path table is reached through a pointer, and a sprite quad's resource is an index into
    // it, so stop here if it is null.
    ASSERT_NE(list.texturePaths, nullptr);
    const UiQuad& topLeft = list.quads[0];
    EXPECT_EQ(topLeft.kind, UiQuadKind::Sprite);
    EXPECT_EQ((*list.texturePaths)[topLeft.resource].find("panel.png") != std::string::npos, true);
    EXPECT_TRUE(Near(topLeft.min, {0.0f, 0.0f}));
    EXPECT_TRUE(Near(topLeft.max, {16.0f, 16.0f}));
    EXPECT_TRUE(Near(topLeft.uvMin, {0.0f, 0.0f}));
    // The border in texture space is 16 / 48 = 1/3, whatever size the panel is drawn at.
    EXPECT_TRUE(Near(topLeft.uvMax, {1.0f / 3.0f, 1.0f / 3.0f}));
    const UiQuad& centre = list.quads[4];
    EXPECT_TRUE(Near(centre.min, {16.0f, 16.0f}));
    // The centre takes what the borders leave: 200 - 16 = 184 across and 100 - 16 = 84 down.
    EXPECT_TRUE(Near(centre.max, {184.0f, 84.0f}));
    const UiQuad& bottomRight = list.quads[8];
    EXPECT_TRUE(Near(bottomRight.max, {200.0f, 100.0f}));
    EXPECT_TRUE(Near(bottomRight.uvMax, {1.0f, 1.0f}));

    image.fillCenter = false;
    PaintReference();
    EXPECT_EQ(list.quads.size(), 8u);

    // Narrower than both borders: they share the width and the middle column vanishes.
    Rt(image.gameObject()).SetSizeDelta({20.0f, 100.0f});
    // Turned back on so that the narrow width alone accounts for the missing pieces.
    image.fillCenter = true;
    PaintReference();
    ASSERT_EQ(list.quads.size(), 6u);
    // Two 16 pixel borders need 32 but only 20 is there, so each gets 10. The height of 100 still
    // fits both, so rows keep their 16, giving 2 columns * 3 rows = 6 quads.
    EXPECT_TRUE(Near(list.quads[0].max - list.quads[0].min, {10.0f, 16.0f}));
}

TEST_F(Draw, UnknownSpriteDrawsAPlainRectangleAndIsLoggedOnce) {
    engine::LogCapture capture;
    auto& image = Image("Badge", {0.0f, 0.0f}, {50.0f, 50.0f});
    image.sprite = "no_such_sprite";
    PaintReference();
    // The second paint meets the same missing name again; without it the single logged error would
    // prove nothing.
    PaintReference();
    ASSERT_EQ(list.quads.size(), 1u);
    EXPECT_EQ(list.quads[0].kind, UiQuadKind::Solid);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains("no sprite 'no_such_sprite'"));
}

class Gradient : public engine::Component, public engine::IUiQuadModifier {
public:
    void ModifyQuads(std::span<UiQuad> quads) override {
        // Overwrites two corners with opaque black and leaves corners 0 and 1 alone, so the test
        // can still read the group opacity from corner 0.
        for (UiQuad& q : quads) q.colors[2] = q.colors[3] = glm::vec4(0, 0, 0, 1);
    }
};

TEST_F(Draw, GroupOpacityMultipliesDownTheTreeAndModifiersSeeTheQuads) {
    auto& outer = Placed("Outer", {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 300.0f});
    outer.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    auto& inner = Node("Inner", &outer);
    Rt(inner).Stretch();
    inner.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    auto& image = inner.AddComponent<engine::UiImage>();
    image.color = {1.0f, 0.5f, 0.25f, 0.8f};
    inner.AddComponent<Gradient>();
    PaintReference();
    ASSERT_EQ(list.quads.size(), 1u);
    // Image alpha times both groups: 0.8 * 0.5 * 0.5 = 0.2. The colour channels are not scaled, so
    // red stays 1.
    EXPECT_FLOAT_EQ(list.quads[0].colors[0].w, 0.2f);
    EXPECT_FLOAT_EQ(list.quads[0].colors[0].x, 1.0f);
    // Alpha is still 1, so the modifier ran after the opacity was multiplied in; the other order
    // would give 0.25.
    EXPECT_EQ(list.quads[0].colors[2], glm::vec4(0, 0, 0, 1));
}

TEST_F(Draw, RawImageDrawsItsRenderTarget) {
    auto& o = Placed("Preview", {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 400.0f});
    auto& raw = o.AddComponent<engine::UiRawImage>();
    PaintReference();
    EXPECT_TRUE(list.quads.empty()); // no target yet
    raw.renderTarget = 7;
    raw.uvMax = {0.5f, 1.0f};
    PaintReference();
    ASSERT_EQ(list.quads.size(), 1u);
    EXPECT_EQ(list.quads[0].kind, UiQuadKind::Texture);
    EXPECT_EQ(list.quads[0].resource, 7u);
    EXPECT_TRUE(Near(list.quads[0].uvMax, {0.5f, 1.0f}));
    // The window centre is (540, 960); half of the 400 pixel size back from it gives (340, 760).
    EXPECT_TRUE(Near(list.quads[0].min, {340.0f, 760.0f}));
}

TEST_F(Draw, RotatedNodeTurnsItsQuadAboutItsCentre) {
    auto& image = Image("Needle", {100.0f, -100.0f}, {40.0f, 200.0f});
    image.gameObject().transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    PaintReference();
    ASSERT_EQ(list.quads.size(), 1u);
    // Pivot at the top-left corner; a quarter turn counter-clockwise swings the body to the right.
    EXPECT_NEAR(list.quads[0].rotationDegrees, -90.0f, 1e-3f);
    // Unrotated, the centre lies 20 right of and 100 below the pivot at (100, 100). The turn makes
    // that 100 right and 20 above, hence (200, 80).
    EXPECT_TRUE(Near((list.quads[0].min + list.quads[0].max) * 0.5f, {200.0f, 80.0f}));
    // The rectangle keeps its unrotated size, and the turn travels separately in rotationDegrees.
    EXPECT_TRUE(Near(list.quads[0].max - list.quads[0].min, {40.0f, 200.0f}));
}

TEST_F(Draw, MasksClipChildrenIntersectWhenNestedAndDropWhatLiesOutside) {
    auto& view = Placed("View", {0.0f, 1.0f}, {0.0f, 0.0f}, {100.0f, 100.0f}, nullptr, {0.0f, 1.0f});
    view.AddComponent<engine::RectMask>();
    view.AddComponent<engine::UiImage>(); // the mask's own backdrop is not clipped
    Image("Partly", {50.0f, -50.0f}, {100.0f, 100.0f}, &view);
    // Starts at x = 150, wholly past the mask's right edge at 100, so it yields no quad at all.
    Image("Outside", {150.0f, 0.0f}, {50.0f, 50.0f}, &view);
    // Covers 60 to 160 on both axes; cut by the outer mask's 0 to 100, its clip becomes 60 to 100.
    // It has no image, so it adds a clip but no quad.
    auto& innerView = Placed("InnerView", {0.0f, 1.0f}, {60.0f, -60.0f}, {100.0f, 100.0f}, &view, {0.0f, 1.0f});
    innerView.AddComponent<engine::RectMask>();
    Image("Deep", {0.0f, 0.0f}, {100.0f, 100.0f}, &innerView);
    PaintReference();

    ASSERT_EQ(list.clips.size(), 2u);
    EXPECT_TRUE(Near(list.clips[0].min, {0.0f, 0.0f}));
    EXPECT_TRUE(Near(list.clips[0].max, {100.0f, 100.0f}));
    EXPECT_TRUE(Near(list.clips[1].min, {60.0f, 60.0f}));
    EXPECT_TRUE(Near(list.clips[1].max, {100.0f, 100.0f}));
    ASSERT_EQ(list.quads.size(), 3u); // backdrop, partly visible child, deep child
    // A clip of -1 means unclipped; other values index list.clips.
    EXPECT_EQ(list.quads[0].clip, -1);
    EXPECT_EQ(list.quads[1].clip, 0);
    EXPECT_EQ(list.quads[2].clip, 1);

    // Hit tests respect the clip: the part of a child outside its mask is not there.
    list.quads.clear();
    // Inside the full rectangles of both Partly (50 to 150) and Deep (60 to 160), but beyond the
    // clip edge at 100.
    EXPECT_EQ(Events().HitTest({120.0f, 120.0f}), nullptr);
    EXPECT_EQ(Events().HitTest({80.0f, 80.0f})->name(), "Deep");
    // Short of the inner clip, which begins at 60, so Deep is not hit and Partly behind it
    // answers.
    EXPECT_EQ(Events().HitTest({55.0f, 55.0f})->name(), "Partly");
}

} // namespace
