// The UI renderer on a real GL context: quads and text land where the draw list says at both window
// shapes the game targets, shapes and their options cover the pixels they should, text stays sharp
// when scaled, a camera's texture shows in a Texture quad, and draw calls do not grow with the quads.
// Skipped where no GL context can be made.
#include "engine/desktop/GlRenderer.h"
#include "engine/desktop/JoystickQuads.h"
#include "engine/desktop/RenderTarget.h"
#include "engine/desktop/ScreenLabelQuads.h"
#include "engine/desktop/Screenshot.h"
#include "engine/desktop/TtfFontMetrics.h"
#include "engine/desktop/UiFontSet.h"
#include "engine/desktop/UiRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include "desktop/GlTestContext.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::UiDrawList;
using engine::UiQuad;
using engine::UiQuadKind;

// Hand-built draw lists are rendered off screen, read back and judged by the colour of single
// pixels or by the box that the ink fills. One font set, one set of metrics and one renderer are
// built on first use and shared by the suites below, so glyphs cached by one test are still there
// for the next. A test fills a UiDrawList, passes it to Draw, and looks at the returned rows with
// At or Ink. The renderer's stats are read straight after a draw, before another one replaces
// them. The tests with a 3D scene bind their own framebuffer where the order of scene and UI
// passes matters.
class UiGl : public ::testing::Test {
protected:
    // GoogleTest calls this once for each suite derived from the fixture, but the static members
    // are common to them. The first line therefore returns when a renderer exists, and also when
    // an earlier attempt left a reason in s_why, so a machine without a context is asked only
    // once.
    static void SetUpTestSuite() {
        if (s_renderer != nullptr || !s_why.empty()) return;
        // The context has to exist before the renderer's Init, which makes GL objects in it.
        if (testgl::SharedWindow(s_why) == nullptr) return;
        s_fonts = new engine::UiFontSet();
        s_metrics = new engine::TtfFontMetrics(*s_fonts);
        s_renderer = new engine::UiRenderer(*s_fonts);
        // A null s_renderer is the one sign of failure that SetUp looks at, so a renderer that did
        // not initialise is dropped here and the reason stays in s_why.
        if (!s_renderer->Init(s_why)) {
            delete s_renderer;
            s_renderer = nullptr;
        }
    }
    // A skip raised in SetUp keeps the test body from running, so the bodies use s_renderer and
    // s_metrics without checking them for null.
    void SetUp() override {
        if (s_renderer == nullptr)
            GTEST_SKIP() << "no OpenGL 3.3 context here (" << s_why << "); run under xvfb-run or with Mesa's EGL";
    }

    // Draws `list` over black into a framebuffer of the list's size; RGBA rows from the top.
    std::vector<std::uint8_t> Draw(const UiDrawList& list, const engine::UiRenderer::TargetLookup& targets = {}) {
        // The framebuffer is made again only when the size changes, so several draws of one size
        // within a test reuse it.
        if (_target.width() != list.width || _target.height() != list.height) _target.Init(list.width, list.height);
        // Viewport, clear, draw and read-back act on whatever framebuffer is bound, so the target
        // is bound before them and released only after glReadPixels.
        _target.Bind();
        glViewport(0, 0, list.width, list.height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        s_renderer->Draw(list, list.width, list.height, targets);
        std::vector<std::uint8_t> px(static_cast<std::size_t>(list.width) * static_cast<std::size_t>(list.height) * 4);
        // No padding at row ends: the copy below takes a row to be exactly width * 4 bytes.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, list.width, list.height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        engine::RenderTarget::Unbind();
        // GL rows start at the bottom.
        std::vector<std::uint8_t> flipped(px.size());
        const std::size_t row = static_cast<std::size_t>(list.width) * 4;
        // Row y of the result comes from GL row height - 1 - y. With 200 rows, row 0 is GL row
        // 199, so tests can use the y-down coordinates of the draw list directly.
        for (int y = 0; y < list.height; ++y)
            std::copy_n(px.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(list.height - 1 - y) * row), row,
                        flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
        return flipped;
    }
    // Returns the four bytes of a pixel: 0 is red, 1 green, 2 blue, 3 alpha. In a picture 200
    // wide, (5, 3) starts at byte (3 * 200 + 5) * 4 = 2420. The point must lie inside the picture,
    // as nothing is checked here.
    static const std::uint8_t* At(const std::vector<std::uint8_t>& px, int width, int x, int y) {
        return &px[static_cast<std::size_t>((y * width + x) * 4)];
    }
    // The four corners get the same colour, which gives a flat quad; the remaining options keep
    // their defaults until a test sets them.
    static UiQuad Quad(UiQuadKind kind, glm::vec2 min, glm::vec2 max, glm::vec4 color) {
        UiQuad q;
        q.kind = kind;
        q.min = min;
        q.max = max;
        for (auto& c : q.colors) c = color;
        return q;
    }
    // Glyph quads of one line laid out with the real metrics, as the core's text layout does.
    static float AddText(UiDrawList& list, const std::u32string& text, glm::vec2 pen, float size, glm::vec4 color,
                         std::uint32_t font = 0) {
        // The pen was passed by value, so the caller's point does not move; the start is kept to
        // return the width of the line at the end.
        const float start = pen.x;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // A glyph's quad is as wide as its advance and as high as the whole line, with the pen
            // at its top left corner. The renderer has to place the ink within that box.
            const float advance = s_metrics->Glyph(font, text[i], size).advance;
            UiQuad q = Quad(UiQuadKind::Glyph, pen, pen + glm::vec2(advance, s_metrics->LineHeight(font, size)), color);
            q.codepoint = text[i];
            q.pixelSize = size;
            q.resource = font;
            list.quads.push_back(q);
            // Kerning is added only between two letters, so the width ends at the last advance.
            // Two advances of 20 with a kerning of -2 give 38, and the second quad starts at 18.
            pen.x += advance + (i + 1 < text.size() ? s_metrics->Kerning(font, text[i], text[i + 1], size) : 0.0f);
        }
        return pen.x - start;
    }
    // The box starts inside out, so the first pixel found sets both corners. With no ink it keeps
    // those start values, which is why tests assert on count before they use the edges.
    struct Box {
        int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
        int count = 0;
    };
    // Pixels whose channel `c` is above `threshold` (and the others below it, for a pure colour).
    static Box Ink(const std::vector<std::uint8_t>& px, int width, int height, int c, int threshold = 128) {
        Box b;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* p = At(px, width, x, y);
                // Only channel c is compared; the other channels are not looked at. White ink thus
                // counts in red, green and blue alike, and a caller picks a channel that its
                // background lacks, such as green for white text on a red panel.
                if (p[c] <= threshold) continue;
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                // The far edges are inclusive: they name the last inked column and row, not the
                // one after it.
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
                ++b.count;
            }
        return b;
    }

    engine::RenderTarget _target;
    // The metrics and the renderer are both built on this font set, so the advances that tests
    // measure and the glyphs that are drawn come from the same faces.
    static engine::UiFontSet* s_fonts;
    static engine::TtfFontMetrics* s_metrics;
    static engine::UiRenderer* s_renderer;
    // Holds the reason for a failed set-up, shown in the skip message, and also marks that set-up
    // has been tried.
    static std::string s_why;
};

engine::UiFontSet* UiGl::s_fonts = nullptr;
engine::TtfFontMetrics* UiGl::s_metrics = nullptr;
engine::UiRenderer* UiGl::s_renderer = nullptr;
std::string UiGl::s_why;

// The name becomes the end of the test's name, so it has to be unique and made of letters, digits
// and underscores.
struct ScreenCase {
    const char* name;
    int width, height;
};

class UiAtWindowSize : public UiGl, public ::testing::WithParamInterface<ScreenCase> {};

// A button-like node: a red panel and a white label on it, placed relative to the window as a layout
// would; the panel's pixels and the text's ink must sit exactly in their boxes.
TEST_P(UiAtWindowSize, NodeAndItsTextAreDrawnWhereTheListSays) {
    const ScreenCase& c = GetParam();
    UiDrawList list;
    list.Clear(c.width, c.height);
    // Rounding down puts the panel's edges on whole pixels, so no edge row is half covered and the
    // checks can ask for nearly full red. At 540 x 960 the panel runs from (135, 576) to (405,
    // 696).
    const glm::vec2 panelMin(std::floor(c.width * 0.25f), std::floor(c.height * 0.6f));
    const glm::vec2 panelMax = panelMin + glm::vec2(std::floor(c.width * 0.5f), 120.0f);
    list.quads.push_back(Quad(UiQuadKind::Solid, panelMin, panelMax, {1, 0, 0, 1}));
    // The size is the height of a line, not of an em: 48 pixels of line make an em of 48 / 1.164 =
    // 41.2 pixels, and capitals about 30 pixels high.
    const float size = 48.0f;
    const glm::vec2 pen(panelMin.x + 20.0f, panelMin.y + 30.0f);
    const float width = AddText(list, U"NEXT", pen, size, {1, 1, 1, 1});
    const auto px = Draw(list);

    // Panel: red just inside each edge, black just outside.
    const int x0 = static_cast<int>(panelMin.x), y0 = static_cast<int>(panelMin.y);
    // The maximum corner is exclusive, so the last covered column is one less: 404 for a panel
    // that ends at 405.
    const int x1 = static_cast<int>(panelMax.x) - 1, y1 = static_cast<int>(panelMax.y) - 1;
    // One point on each edge, 5 pixels away from a corner, so a panel shifted or resized by a
    // single pixel on any side fails here or in the loop after it.
    for (auto [x, y] : {std::pair{x0, y0 + 5}, {x1, y1 - 5}, {x0 + 5, y1}, {x1 - 5, y0}}) {
        EXPECT_GT(At(px, c.width, x, y)[0], 230) << c.name << " inside at " << x << "," << y;
        EXPECT_LT(At(px, c.width, x, y)[1], 20) << c.name << " panel is red at " << x << "," << y;
    }
    for (auto [x, y] : {std::pair{x0 - 1, y0 + 5}, {x1 + 1, y1 - 5}, {x0 + 5, y1 + 1}, {x1 - 5, y0 - 1}})
        EXPECT_LT(At(px, c.width, x, y)[0], 20) << c.name << " outside at " << x << "," << y;

    // Text: white ink (green channel, the panel has none) inside the line's box, filling its width,
    // with capitals from the cap height down to the baseline.
    const Box ink = Ink(px, c.width, c.height, 1);
    // Without ink the box has no real edges, so the test stops here instead of comparing start
    // values.
    ASSERT_GT(ink.count, 200) << c.name << ": text not drawn";
    const float ascent = s_metrics->Ascent(0, size);
    // The ink may start a few pixels after the pen and stop a few before the measured width,
    // because a letter has blank space at its sides. It may not leave the box.
    EXPECT_GE(ink.x0, static_cast<int>(pen.x)) << c.name;
    EXPECT_LE(ink.x0, static_cast<int>(pen.x) + 6) << c.name << " first glyph starts at the pen";
    EXPECT_LE(ink.x1, static_cast<int>(pen.x + width)) << c.name;
    EXPECT_GE(ink.x1, static_cast<int>(pen.x + width) - 8) << c.name << " last glyph ends at the measured width";
    EXPECT_NEAR(ink.y1, pen.y + ascent, 1.5) << c.name << " capitals stand on the baseline";
    // DejaVu's capitals are 0.73 em high, and a line is 1.164 em.
    EXPECT_NEAR(ink.y0, pen.y + ascent - 0.73f / 1.164f * size, 2.0) << c.name << " cap height";
    // The panel and the letters are different kinds of quad, yet they have to go out together in
    // one batch.
    EXPECT_EQ(s_renderer->stats().drawCalls, 1) << c.name;
}

// The sizes apply to every parameterised test of this fixture, including the sample screen at the
// end of the file.
INSTANTIATE_TEST_SUITE_P(Windows, UiAtWindowSize,
                         ::testing::Values(ScreenCase{"Portrait540x960", 540, 960}, ScreenCase{"Landscape1280x720", 1280, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

// Shapes and quad options, each with pixels that must be covered and pixels that must stay empty.
struct ShapeCase {
    const char* name;
    // Receives a list already cleared to 200 x 200 and adds the quads, and any clips, of the case.
    std::function<void(UiDrawList&)> build;
    // Points from the top left. Only red is read there: above 200 counts as covered, below 40 as
    // empty, so blue counts as empty too. Either list may have no points.
    std::vector<glm::ivec2> on, off;
};

class UiShapes : public UiGl, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(UiShapes, CoverTheirPixels) {
    const ShapeCase& c = GetParam();
    UiDrawList list;
    list.Clear(200, 200);
    c.build(list);
    const auto px = Draw(list);
    for (glm::ivec2 p : c.on) EXPECT_GT(At(px, 200, p.x, p.y)[0], 200) << c.name << " covers " << p.x << "," << p.y;
    for (glm::ivec2 p : c.off) EXPECT_LT(At(px, 200, p.x, p.y)[0], 40) << c.name << " leaves " << p.x << "," << p.y;
}

// The same as the fixture's Quad in red, but free-standing: Quad is a protected member, out of
// reach for the lambdas in the table below.
UiQuad Red(UiQuadKind kind, glm::vec2 min, glm::vec2 max) {
    UiQuad q;
    q.kind = kind;
    q.min = min;
    q.max = max;
    for (auto& c : q.colors) c = {1, 0, 0, 1};
    return q;
}

// Most boxes run from 50 to 150, centred on (100, 100). For the circle that means a radius of 50:
// (52, 100) is 48 from the centre and covered, while (55, 55) is inside the box but about 64 away
// and empty.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UiShapes,
    ::testing::Values(
        ShapeCase{"Circle", [](UiDrawList& l) { l.quads.push_back(Red(UiQuadKind::Circle, {50, 50}, {150, 150})); },
                  {{100, 100}, {52, 100}, {100, 147}}, {{55, 55}, {145, 145}, {48, 100}}},
        ShapeCase{"EllipseFillsAWideRect", [](UiDrawList& l) { l.quads.push_back(Red(UiQuadKind::Circle, {20, 80}, {180, 120})); },
                  {{25, 100}, {175, 100}}, {{100, 75}, {30, 85}}},
        ShapeCase{"Ring",
                  [](UiDrawList& l) {
                      UiQuad q = Red(UiQuadKind::Ring, {50, 50}, {150, 150});
                      // For a ring the first parameter is the thickness of the band, measured
                      // inwards from the edge. Here the band lies between radius 40 and 50, so
                      // (54, 100) at 46 is covered and (70, 100) at 30 is in the hole.
                      q.params.x = 10.0f;
                      l.quads.push_back(q);
                  },
                  {{54, 100}, {100, 145}}, {{100, 100}, {70, 100}, {45, 100}}},
        ShapeCase{"RoundedRect",
                  [](UiDrawList& l) {
                      UiQuad q = Red(UiQuadKind::RoundedRect, {50, 50}, {150, 150});
                      // Here the first parameter is the corner radius. The top left arc is centred
                      // on (80, 80), so (52, 52), about 40 away, is cut off, while (60, 80), 20
                      // away, is kept.
                      q.params.x = 30.0f;
                      l.quads.push_back(q);
                  },
                  {{100, 52}, {52, 100}, {60, 80}}, {{52, 52}, {147, 147}}},
        ShapeCase{"FivePointStarPointsUp",
                  [](UiDrawList& l) {
                      UiQuad q = Red(UiQuadKind::Star, {50, 50}, {150, 150});
                      // The first parameter is the number of points. With one tip straight up
                      // there is a gap straight down, so (100, 55) is covered and (100, 148) is
                      // not; an upside-down star would fail both.
                      q.params = {5, 0.45f, 0, 0};
                      l.quads.push_back(q);
                  },
                  {{100, 55}, {100, 100}}, {{100, 148}, {60, 55}, {140, 55}}},
        ShapeCase{"RadialQuarterClockwiseFromTop",
                  [](UiDrawList& l) {
                      UiQuad q = Red(UiQuadKind::Solid, {50, 50}, {150, 150});
                      q.fill.method = engine::UiRadialFill::Method::Radial360;
                      // Start angle and direction keep their defaults, which this case pins down:
                      // a quarter from the top, clockwise, leaves just the upper right part of the
                      // square.
                      q.fill.amount = 0.25f;
                      l.quads.push_back(q);
                  },
                  {{130, 70}}, {{70, 70}, {130, 130}, {70, 130}}},
        ShapeCase{"RadialHalfCounterClockwiseFromRight",
                  [](UiDrawList& l) {
                      UiQuad q = Red(UiQuadKind::Solid, {50, 50}, {150, 150});
                      // The values are method, start angle, clockwise flag and amount. Angles
                      // count clockwise from the top, so 90 is the right side; half a turn the
                      // other way from there passes over the top and leaves the upper half.
                      q.fill = {engine::UiRadialFill::Method::Radial360, 90.0f, false, 0.5f};
                      l.quads.push_back(q);
                  },
                  {{70, 70}, {130, 70}}, {{70, 130}, {130, 130}}},
        ShapeCase{"RotatedQuarterTurnStandsUp",
                  [](UiDrawList& l) {
                      UiQuad q = Red(UiQuadKind::Solid, {20, 90}, {180, 110});
                      // The quad turns about its own centre, (100, 100), so the bar of 160 x 20
                      // comes to cover x 90 to 110 and y 20 to 180. A quarter turn looks the same
                      // both ways, so this case says nothing about the direction.
                      q.rotationDegrees = 90.0f;
                      l.quads.push_back(q);
                  },
                  {{100, 25}, {100, 175}}, {{25, 100}, {175, 100}}},
        ShapeCase{"ClipCutsTheQuad",
                  [](UiDrawList& l) {
                      l.clips.push_back({{0, 0}, {100, 200}});
                      UiQuad q = Red(UiQuadKind::Solid, {50, 50}, {150, 150});
                      // A quad names its clip by index into the list's clips. This one ends at x =
                      // 100, so the quad shows at 98 and is cut at 102.
                      q.clip = 0;
                      l.quads.push_back(q);
                  },
                  {{98, 100}}, {{102, 100}}},
        ShapeCase{"UnknownClipHidesTheQuad",
                  [](UiDrawList& l) {
                      UiQuad q = Red(UiQuadKind::Solid, {50, 50}, {150, 150});
                      // The list has no clips, so index 3 matches nothing. Such a quad must vanish
                      // rather than be drawn unclipped, or content meant to be masked would show.
                      q.clip = 3;
                      l.quads.push_back(q);
                  },
                  {}, {{100, 100}}},
        ShapeCase{"CornerColours",
                  [](UiDrawList& l) {
                      UiQuad q = Red(UiQuadKind::Solid, {0, 0}, {200, 200});
                      // Corners 1 and 2 are the right-hand ones. With a linear blend across 200
                      // pixels, red is about 248 at x = 5 and about 6 at x = 195.
                      q.colors[1] = q.colors[2] = {0, 0, 1, 1}; // red on the left, blue on the right
                      l.quads.push_back(q);
                  },
                  {{5, 100}}, {{195, 100}}},
        ShapeCase{"TransparentDrawsNothing",
                  [](UiDrawList& l) { l.quads.push_back(Red(UiQuadKind::Solid, {50, 50}, {150, 150})); l.quads.back().colors[0].w = 0;
                                      // Red stays at full strength and only alpha goes to zero, so
                                      // the case passes only if alpha really weighs the colour.
                                      for (auto& c : l.quads.back().colors) c.w = 0; },
                  {}, {{100, 100}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A capital I drawn from a 12-pixel line but shown 8 times bigger: rendered at the shown size its
// stem has hard edges; an upscaled small bitmap would ramp over several pixels.
TEST_F(UiGl, ScaledTextStaysSharp) {
    UiDrawList list;
    list.Clear(300, 200);
    const float size = 12.0f, scale = 8.0f;
    // The quad is 96 pixels high while pixelSize stays 12, so the renderer can learn the shown
    // size only from the quad itself. This is how scaled text reaches it.
    UiQuad q = Quad(UiQuadKind::Glyph, {40, 20}, {40 + s_metrics->Glyph(0, U'I', size).advance * scale, 20 + size * scale},
                    {1, 1, 1, 1});
    q.codepoint = U'I';
    q.pixelSize = size;
    list.quads.push_back(q);
    const auto px = Draw(list);
    const Box ink = Ink(px, 300, 200, 0);
    ASSERT_GT(ink.count, 100);
    // The middle row crosses the stem and nothing else, so what it shows is one run of ink with
    // two edges.
    const int y = (ink.y0 + ink.y1) / 2;
    int partial = 0;
    for (int x = 0; x < 300; ++x) {
        const int v = At(px, 300, x, y)[0];
        // Counts pixels that are neither background nor full ink, which is the softness of the two
        // edges.
        if (v > 20 && v < 235) ++partial;
    }
    EXPECT_LE(partial, 4) << "both edges of the stem within a pixel or two";
    EXPECT_GE(ink.x1 - ink.x0, 10) << "the stem is as wide as the scale makes it";
}

TEST_F(UiGl, OutlinedTextShowsItsOutlineAroundTheFill) {
    UiDrawList list;
    list.Clear(300, 120);
    AddText(list, U"O", {100, 20}, 64.0f, {1, 0, 0, 1});
    // The last quad is the whole text here, since it is a single letter.
    list.quads.back().outlineWidth = 4.0f;
    list.quads.back().outlineColor = {0, 0, 1, 1};
    const auto px = Draw(list);
    const Box fill = Ink(px, 300, 120, 0), outline = Ink(px, 300, 120, 2);
    ASSERT_GT(fill.count, 50);
    ASSERT_GT(outline.count, 50);
    // Fill and outline use separate channels, so their boxes can be compared. The outline is 4
    // pixels wide, but 2 are enough, which leaves room for soft edges under the ink threshold.
    EXPECT_LE(outline.x0, fill.x0 - 2);
    EXPECT_GE(outline.x1, fill.x1 + 2);
}

// Close pairs: the outline of a glyph lies under the face of the one before it, never over it, so the
// pair shows every pixel of face each glyph shows alone.
TEST_F(UiGl, AGlyphsOutlineNeverCoversItsNeighboursFace) {
    struct Pair {
        const char* name;
        std::u32string text;
    };
    // The letter pairs sit tightly together, and the Chinese pair takes the fallback face through
    // the same check.
    for (const Pair& p : {Pair{"Tu", U"Tu"}, Pair{"ff", U"ff"}, Pair{"AV", U"AV"}, Pair{"Chinese", U"金币"}}) {
        const std::u32string& pair = p.text;
        UiDrawList alone, both;
        alone.Clear(300, 120);
        both.Clear(300, 120);
        // Both lists start at the same pen, so the first glyph lands on the same pixels in each
        // and the pictures can be compared point by point. Kerning moves only the second glyph.
        AddText(alone, pair.substr(0, 1), {60, 20}, 64.0f, {1, 0, 0, 1});
        AddText(both, pair, {60, 20}, 64.0f, {1, 0, 0, 1});
        for (UiDrawList* l : {&alone, &both})
            for (UiQuad& q : l->quads) {
                // The second glyph comes later in the list. Drawing each quad whole, in list
                // order, would lay its wide outline over the first face, so the renderer has to
                // keep outlines below faces.
                q.outlineWidth = 6.0f;
                q.outlineColor = {0, 0, 1, 1};
            }
        const auto first = Draw(alone);
        const auto pairPx = Draw(both);
        int face = 0, covered = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 300; ++x) {
                // Only pixels that the first glyph covers fully when alone are counted. Its soft
                // edges are left out, as they may mix with the outline; the limit for the pair is
                // looser, to allow for rounding.
                if (At(first, 300, x, y)[0] < 250) continue;
                ++face;
                if (At(pairPx, 300, x, y)[0] < 200) ++covered;
            }
        ASSERT_GT(face, 100);
        EXPECT_EQ(covered, 0) << "of the first glyph's face in " << p.name;
    }
}

TEST_F(UiGl, ChineseFallsBackToTheCjkFace) {
    UiDrawList list;
    list.Clear(300, 100);
    // The regular font: beside the bold one the fallback is emboldened, and so a little wider.
    const float width = AddText(list, U"金币", {10, 10}, 40.0f, {1, 1, 1, 1}, 1);
    const auto px = Draw(list);
    // The size is the line height, so an em is 40 / 1.17 = 34.2 pixels and two ideographs measure
    // about 68.
    EXPECT_NEAR(width, 2 * 40.0f / 1.17f, 3.0f) << "an ideograph is one em wide";
    const Box ink = Ink(px, 300, 100, 0);
    EXPECT_GT(ink.count, 300);
    EXPECT_GE(ink.x0, 10);
    EXPECT_LE(ink.x1, 10 + static_cast<int>(width));
}

// Big text in ever new sizes fills the atlas; a frame's text is still drawn whole after it fills.
TEST_F(UiGl, TextIsWholeAfterTheGlyphAtlasFills) {
    // Earlier tests have already put glyphs into the shared atlas, so the count starts from what
    // is there and not from zero.
    std::size_t previous = s_renderer->atlas().glyphCount();
    bool cleared = false;
    // Each new size needs new bitmaps. The first size returns at the end, when its glyphs may have
    // been thrown out and must be made again.
    for (float size : {190.0f, 200.0f, 210.0f, 220.0f, 230.0f, 190.0f}) {
        UiDrawList list;
        list.Clear(1280, 720);
        for (int row = 0; row < 4; ++row) {
            std::u32string letters;
            // Rows 0 and 1 hold A to M and N to Z. For the lower rows, 26 is taken off first
            // because row * 13 is already 26 at row 2, which then gives a to m, and row 3 gives n
            // to z.
            for (int i = 0; i < 13; ++i) letters.push_back(static_cast<char32_t>((row < 2 ? U'A' : U'a' - 26) + row * 13 + i));
            AddText(list, letters, {0.0f, static_cast<float>(row) * 180.0f}, size, {1, 1, 1, 1});
        }
        Draw(list);
        // Four rows of 13 letters make 52 quads. None may be skipped in any round, including one
        // in which the atlas is emptied part way.
        EXPECT_EQ(s_renderer->stats().quads, 52) << size;
        EXPECT_EQ(s_renderer->stats().skipped, 0) << size;
        // Glyphs are added as sizes change, so a count lower than after the last frame means that
        // the atlas was cleared in between.
        cleared = cleared || s_renderer->atlas().glyphCount() < previous;
        previous = s_renderer->atlas().glyphCount();
    }
    EXPECT_TRUE(cleared) << "the sizes together are more than the atlas holds";
}

TEST_F(UiGl, DrawCallsStayTheSameFromTenToAThousandQuads) {
    // Two picture files of our own, alternating among the sprite quads.
    const std::vector<std::string> paths{std::string(POND_TEST_BINARY_DIR) + "/ui_test_sprite_a.png",
                                         std::string(POND_TEST_BINARY_DIR) + "/ui_test_sprite_b.png"};
    std::vector<std::uint8_t> rgba(16 * 16 * 4, 255);
    std::string why;
    for (const std::string& path : paths) ASSERT_TRUE(engine::SavePng(path, rgba, 16, 16, why)) << why;
    auto build = [&](int count) {
        UiDrawList list;
        list.Clear(540, 960);
        // The list holds a pointer to the paths, not a copy, so the vector has to outlive the
        // lists built here.
        list.texturePaths = &paths;
        list.clips.push_back({{0, 0}, {540, 480}});
        const UiQuadKind kinds[] = {UiQuadKind::Solid, UiQuadKind::RoundedRect, UiQuadKind::Circle, UiQuadKind::Ring,
                                    UiQuadKind::Star,  UiQuadKind::Sprite,      UiQuadKind::Glyph};
        for (int i = 0; i < count; ++i) {
            // Twenty columns 27 pixels apart fill the width of 540. A thousand quads make 50 rows,
            // the last one starting at y = 931, so they still fit into 960.
            const glm::vec2 at(static_cast<float>(i % 20) * 27.0f, static_cast<float>(i / 20) * 19.0f);
            UiQuad q = Quad(kinds[i % 7], at, at + glm::vec2(24, 16), {0.5f, 0.8f, 1, 1});
            // The same values serve each kind in its own way: a corner radius of 4, a ring 4
            // pixels thick, a star with four points.
            q.params = {4, 0.5f, 0, 0};
            q.codepoint = static_cast<char32_t>(U'A' + i % 26);
            q.pixelSize = 16.0f;
            // Every third quad is clipped to the upper half of the window. Changing the clip from
            // quad to quad must not split the batch.
            q.clip = i % 3 == 0 ? 0 : -1;
            // Sprites fall on i = 5, 12, 19 and so on, and i / 7 makes them alternate between the
            // two pictures. Ten quads contain one sprite, a thousand use both files, so the second
            // picture must not cost another call.
            q.resource = q.kind == UiQuadKind::Sprite ? static_cast<std::uint32_t>((i / 7) % 2) : 0u;
            list.quads.push_back(q);
        }
        return list;
    };
    Draw(build(10));
    // Kept before the second draw, which replaces the stats.
    const int few = s_renderer->stats().drawCalls;
    EXPECT_EQ(s_renderer->stats().quads, 10);
    Draw(build(1000));
    EXPECT_EQ(s_renderer->stats().drawCalls, few);
    // Quads below y = 480 with the clip set show nothing, yet they are part of the count.
    EXPECT_EQ(s_renderer->stats().quads, 1000);
    EXPECT_LE(few, 2);
    for (const std::string& path : paths) std::remove(path.c_str());
}

// A picture's uv picks its part; its alpha blends, tinted by the quad's colour.
TEST_F(UiGl, SpriteShowsThePartItsUvPicks) {
    const std::string path = std::string(POND_TEST_BINARY_DIR) + "/ui_test_halves.png";
    std::vector<std::uint8_t> rgba(8 * 4 * 4, 0); // 8 x 4: left half opaque white, right half clear
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) std::fill_n(&rgba[static_cast<std::size_t>((y * 8 + x) * 4)], 4, std::uint8_t{255});
    std::string why;
    ASSERT_TRUE(engine::SavePng(path, rgba, 8, 4, why)) << why;
    const std::vector<std::string> paths{path};
    UiDrawList list;
    list.Clear(200, 100);
    list.texturePaths = &paths;
    UiQuad left = Quad(UiQuadKind::Sprite, {0, 0}, {100, 100}, {1, 0, 0, 1});
    // The picture changes from opaque to clear at u = 0.5. Stopping at 0.45, and starting the
    // other quad at 0.55, keeps texture filtering from mixing much of the two halves.
    left.uvMax = {0.45f, 1.0f};
    UiQuad right = Quad(UiQuadKind::Sprite, {100, 0}, {200, 100}, {1, 0, 0, 1});
    right.uvMin = {0.55f, 0.0f};
    list.quads = {left, right};
    const auto px = Draw(list);
    EXPECT_GT(At(px, 200, 50, 50)[0], 240) << "white picture tinted red";
    EXPECT_LT(At(px, 200, 50, 50)[1], 15);
    EXPECT_LT(At(px, 200, 150, 50)[0], 15) << "the clear half shows nothing";
    // Two parts of one picture need no change of texture, so they share a call.
    EXPECT_EQ(s_renderer->stats().drawCalls, 1);
    std::remove(path.c_str());
}

// A picture too big for the shared page has a texture of its own and still shows.
TEST_F(UiGl, LargePictureShowsFromItsOwnTexture) {
    const std::string path = std::string(POND_TEST_BINARY_DIR) + "/ui_test_large.png";
    // The width of 600 alone makes the picture too big; its 8 rows are stretched over the quad,
    // which does no harm as it is plain white.
    std::vector<std::uint8_t> rgba(600 * 8 * 4, 255);
    std::string why;
    ASSERT_TRUE(engine::SavePng(path, rgba, 600, 8, why)) << why;
    const std::vector<std::string> paths{path};
    UiDrawList list;
    list.Clear(100, 100);
    list.texturePaths = &paths;
    list.quads.push_back(Quad(UiQuadKind::Sprite, {10, 10}, {90, 90}, {0, 1, 0, 1}));
    const auto px = Draw(list);
    EXPECT_GT(At(px, 100, 50, 50)[1], 240);
    EXPECT_LT(At(px, 100, 5, 5)[1], 15);
    std::remove(path.c_str());
}

TEST_F(UiGl, MissingPictureIsLeftOutAndTheRestDrawn) {
    const std::vector<std::string> paths{"/nonexistent/coin.png"};
    UiDrawList list;
    list.Clear(100, 100);
    list.texturePaths = &paths;
    list.quads.push_back(Quad(UiQuadKind::Sprite, {0, 0}, {50, 50}, {1, 1, 1, 1}));
    list.quads.push_back(Quad(UiQuadKind::Sprite, {0, 0}, {50, 50}, {1, 1, 1, 1}));
    list.quads.back().resource = 7; // beyond the table
    // Placed after the two bad sprites on purpose: it shows only if the renderer goes on past
    // them.
    list.quads.push_back(Quad(UiQuadKind::Solid, {50, 50}, {100, 100}, {1, 0, 0, 1}));
    const auto px = Draw(list);
    // A file that cannot be loaded and an index past the one-entry table are each counted, and
    // neither stops the frame.
    EXPECT_EQ(s_renderer->stats().skipped, 2);
    EXPECT_LT(At(px, 100, 25, 25)[0], 20);
    EXPECT_GT(At(px, 100, 75, 75)[0], 200);
}

// The HUD's screen labels through the UI renderer: the plate centred on the text box, the text's
// ink centred on the label's point (pixels from the bottom-left), the outline around it.
TEST_F(UiGl, ScreenLabelsKeepTheirPlaceAndPlate) {
    engine::World world{3, std::make_shared<engine::ManualClock>()};
    // Laying out the label needs the installed metrics, so they are set just for that step and
    // taken away again before drawing. The installed pointer is global and would otherwise carry
    // over into other tests.
    engine::FontMetrics::Install(s_metrics);
    auto& label = world.CreateObject("Clock").AddComponent<engine::TextLabel>("1:59");
    label.space = engine::LabelSpace::Screen;
    label.screenPosition = {160.0f, 80.0f};
    label.size = 40.0f;
    label.color = {1, 1, 1, 1};
    label.outlineColor = {0, 0, 0, 0};
    label.backColor = {1, 0, 0, 1};
    // Centred on (160, 160) from the top, the plate covers x 60 to 260 and y 130 to 190. The
    // points checked below lie 5 pixels inside its left edge, 5 outside it, and 3 above its top.
    label.backSize = {200.0f, 60.0f};
    UiDrawList list;
    list.Clear(320, 240);
    // The window height is passed because labels count y from the bottom and quads from the top:
    // 80 becomes 240 - 80 = 160.
    engine::AddScreenLabelQuads(world, 240, list.quads);
    engine::FontMetrics::Install(nullptr);
    const auto px = Draw(list);
    const int cy = 240 - 80; // y down
    EXPECT_GT(At(px, 320, 160 - 95, cy)[0], 200) << "plate 200 wide";
    EXPECT_LT(At(px, 320, 160 - 105, cy)[0], 30);
    EXPECT_LT(At(px, 320, 160, cy - 33)[0], 30) << "and 60 high";
    const Box ink = Ink(px, 320, 240, 1);
    ASSERT_GT(ink.count, 50);
    EXPECT_NEAR((ink.x0 + ink.x1) * 0.5f, 160.0f, 2.5f);
    // Digits reach from the baseline up, so their middle is a little above that of the line: 0.05
    // * 40 = 2 pixels, giving 158.
    EXPECT_NEAR((ink.y0 + ink.y1) * 0.5f, static_cast<float>(cy) - 0.05f * 40.0f, 4.0f) << "digits sit in the middle of the line";
}

// Canvases behind the scene are drawn after the clear and under the 3D view; the rest over it.
TEST_F(UiGl, BehindSceneCanvasesAreUnderTheThreeDimensionalView) {
    engine::World world{3, std::make_shared<engine::ManualClock>()};
    auto& camObject = world.CreateObject("Main Camera");
    camObject.transform().SetPosition({0, 0, -5});
    camObject.transform().LookAt({0, 0, 0});
    camObject.AddComponent<engine::Camera>().backgroundColor = {0, 0, 0, 1};
    engine::Material blue("Box", glm::vec4(0, 0, 1, 1), engine::ShaderKind::Unlit);
    world.CreateObject("Box").AddComponent<engine::MeshRenderer>(engine::Meshes::Box({1, 1, 1}), &blue);
    engine::GlRenderer gl;
    std::string why;
    ASSERT_TRUE(gl.Init(why)) << why;
    world.Step(1.0f / 60.0f);

    UiDrawList list;
    list.Clear(100, 100);
    list.quads.push_back(Quad(UiQuadKind::Solid, {0, 0}, {100, 100}, {0, 1, 0, 1})); // backdrop
    // Set after one quad has been added: the first behindScene quads of the list go under the
    // scene, the rest over it.
    list.behindScene = 1;
    list.quads.push_back(Quad(UiQuadKind::Solid, {0, 0}, {20, 20}, {1, 0, 0, 1}));    // over the scene
    engine::RenderTarget frame;
    ASSERT_TRUE(frame.Init(100, 100));
    // The fixture's Draw would clear and paint the list in one go, so this test binds its own
    // framebuffer and makes the two UI passes itself.
    frame.Bind();
    // The backdrop is drawn from inside Render, between its clear and the 3D objects. Drawn before
    // the call it would be wiped, and drawn after it would cover the box.
    gl.Render(world, 100, 100, nullptr, [&] { s_renderer->DrawBehindScene(list, 100, 100); });
    s_renderer->DrawOverScene(list, 100, 100);
    const auto px = gl.ReadPixels(100, 100);
    engine::RenderTarget::Unbind();
    const std::uint8_t* centre = At(px, 100, 50, 50);
    EXPECT_GT(centre[2], 200) << "the box covers the backdrop";
    EXPECT_LT(centre[1], 30);
    // This point is outside both the box in the middle and the red square in the corner, so only
    // the backdrop can colour it.
    EXPECT_GT(At(px, 100, 90, 90)[1], 200) << "the backdrop shows where the scene is empty";
    EXPECT_GT(At(px, 100, 10, 10)[0], 200) << "canvases over the scene cover it";
}

// A camera drawing into a texture, shown by a Texture quad: its background shows where the quad is.
TEST_F(UiGl, CameraTextureShowsInATextureQuad) {
    engine::World world{3, std::make_shared<engine::ManualClock>()};
    engine::RenderTexture preview(64, 48);
    auto& o = world.CreateObject("Preview Camera");
    auto& cam = o.AddComponent<engine::Camera>();
    cam.backgroundColor = {0, 1, 0, 1};
    cam.targetTexture = &preview;
    EXPECT_EQ(engine::Camera::Main(world), nullptr) << "a texture camera is never the main one";
    engine::GlRenderer gl;
    std::string why;
    ASSERT_TRUE(gl.Init(why)) << why;
    world.Step(1.0f / 60.0f);
    engine::RenderTarget frame;
    ASSERT_TRUE(frame.Init(100, 100));
    frame.Bind();
    gl.Render(world, 100, 100);
    engine::RenderTarget::Unbind();
    // The GL texture behind a RenderTexture is looked up by id after the camera has been rendered;
    // zero would mean that there is none.
    ASSERT_NE(gl.TargetTexture(preview.id()), 0u);
    // The camera takes the size of its own texture, not the 100 pixels of the frame passed to
    // Render.
    EXPECT_EQ(cam.pixelWidth, 64);

    UiDrawList list;
    list.Clear(100, 100);
    UiQuad q = Quad(UiQuadKind::Texture, {20, 20}, {80, 80}, {1, 1, 1, 1});
    // The quad carries the engine's id, not a GL name. The lookup passed to Draw turns one into
    // the other at draw time.
    q.resource = preview.id();
    list.quads.push_back(q);
    const auto px = Draw(list, [&](std::uint32_t id) { return gl.TargetTexture(id); });
    EXPECT_GT(At(px, 100, 50, 50)[1], 230);
    EXPECT_LT(At(px, 100, 10, 10)[1], 20);

    // A clear background lets the screen behind the view show through.
    cam.backgroundColor = {0, 1, 0, 0};
    // The texture keeps its old picture until the camera renders again, so the new background
    // needs another pass.
    frame.Bind();
    gl.Render(world, 100, 100);
    engine::RenderTarget::Unbind();
    // Inserted at the front, because quads are painted in list order and the red has to lie under
    // the view.
    list.quads.insert(list.quads.begin(), Quad(UiQuadKind::Solid, {0, 0}, {100, 100}, {1, 0, 0, 1}));
    const auto through = Draw(list, [&](std::uint32_t id) { return gl.TargetTexture(id); });
    EXPECT_GT(At(through, 100, 50, 50)[0], 230);
    // The background is full green with zero alpha, so its colour must add nothing. A blend that
    // ignored alpha for the colour would show up here.
    EXPECT_LT(At(through, 100, 50, 50)[1], 20);
}

} // namespace

namespace {

// A results-like screen with every kind of quad and the floating stick, for looking at: written as a PNG when
// POND_UI_SHOTS names a folder. Checked only for being drawn in one call.
TEST_P(UiAtWindowSize, SampleScreenDrawsInOneCall) {
    const ScreenCase& c = GetParam();
    UiDrawList list;
    list.Clear(c.width, c.height);
    const float W = static_cast<float>(c.width), H = static_cast<float>(c.height);
    // Scales a layout made for 540 x 960 to the window. Portrait gives 1; landscape gives
    // min(2.37, 0.75) * 1.3 = 0.975, where the extra factor makes use of the free width.
    const float unit = std::min(W / 540.0f, H / 960.0f) * (W > H ? 1.3f : 1.0f);
    list.quads.push_back(Quad(UiQuadKind::Solid, {0, 0}, {W, H}, {0.1f, 0.3f, 0.5f, 1}));
    const glm::vec2 centre(W / 2, H / 2);
    const glm::vec2 half(220 * unit, 300 * unit);
    UiQuad panel = Quad(UiQuadKind::RoundedRect, centre - half, centre + half, {1, 0.95f, 0.8f, 1});
    panel.colors[2] = panel.colors[3] = {1, 0.8f, 0.5f, 1};
    panel.params.x = 28 * unit;
    list.quads.push_back(panel);
    auto centred = [&](const std::u32string& text, float y, float size, glm::vec4 colour, float outline, std::uint32_t font = 0) {
        float width = 0;
        for (char32_t ch : text) width += s_metrics->Glyph(font, ch, size).advance;
        // Remembers where the new letters begin, so the outline is set on this text and not on the
        // quads before it.
        const std::size_t first = list.quads.size();
        AddText(list, text, {centre.x - width / 2, y}, size, colour, font);
        for (std::size_t i = first; i < list.quads.size(); ++i) {
            list.quads[i].outlineWidth = outline;
            list.quads[i].outlineColor = {0.2f, 0.1f, 0.05f, 1};
        }
    };
    centred(U"VICTORY!", centre.y - half.y + 24 * unit, 56 * unit, {1, 0.85f, 0.2f, 1}, 3 * unit);
    for (int i = 0; i < 3; ++i) {
        // The three stars stand 110 units apart around the centre and lean by -12, 0 and 12
        // degrees; the third is grey, as one not earned.
        const glm::vec2 at(centre.x + (static_cast<float>(i) - 1) * 110 * unit, centre.y - half.y + 160 * unit);
        UiQuad star = Quad(UiQuadKind::Star, at - glm::vec2(48 * unit), at + glm::vec2(48 * unit),
                           i < 2 ? glm::vec4(1, 0.8f, 0.1f, 1) : glm::vec4(0.6f, 0.6f, 0.6f, 1));
        star.params = {5, 0.48f, 0, 0};
        star.rotationDegrees = (static_cast<float>(i) - 1) * 12.0f;
        list.quads.push_back(star);
    }
    const glm::vec2 dial(centre.x, centre.y + 10 * unit);
    UiQuad track = Quad(UiQuadKind::Ring, dial - glm::vec2(70 * unit), dial + glm::vec2(70 * unit), {0.8f, 0.7f, 0.6f, 1});
    track.params.x = 14 * unit;
    list.quads.push_back(track);
    // A copy of the track keeps the same box and thickness, so the green arc lies exactly on it;
    // 0.7 of a turn from the top is 252 degrees clockwise.
    UiQuad progress = track;
    for (auto& col : progress.colors) col = {0.2f, 0.8f, 0.3f, 1};
    progress.fill = {engine::UiRadialFill::Method::Radial360, 0.0f, true, 0.7f};
    list.quads.push_back(progress);
    centred(U"x3", dial.y - 22 * unit, 44 * unit, {0.3f, 0.2f, 0.1f, 1}, 0);
    UiQuad coin = Quad(UiQuadKind::Circle, {centre.x - 130 * unit, centre.y + 110 * unit},
                       {centre.x - 90 * unit, centre.y + 150 * unit}, {1, 0.8f, 0.1f, 1});
    list.quads.push_back(coin);
    AddText(list, U"+ 1 250", {centre.x - 80 * unit, centre.y + 108 * unit}, 40 * unit, {0.3f, 0.2f, 0.1f, 1});
    centred(U"Победа · 胜利 · 勝利 · 승리", centre.y + 160 * unit, 26 * unit, {0.3f, 0.2f, 0.1f, 1}, 0, 1);
    const glm::vec2 button(centre.x, centre.y + half.y - 60 * unit), bh(150 * unit, 36 * unit);
    UiQuad next = Quad(UiQuadKind::RoundedRect, button - bh, button + bh, {0.3f, 0.8f, 0.3f, 1});
    next.colors[2] = next.colors[3] = {0.15f, 0.6f, 0.2f, 1};
    next.params.x = 40 * unit;
    list.quads.push_back(next);
    centred(U"NEXT", button.y - 20 * unit, 40 * unit, {1, 1, 1, 1}, 2.5f * unit);
    // Small print at the bottom edge, clipped by a mask that hides its right half.
    list.clips.push_back({{0, 0}, {W / 2, H}});
    // As above, the start is noted first, so that the mask reaches just the small print. It is the
    // list's first clip, hence index 0.
    const std::size_t first = list.quads.size();
    AddText(list, U"tap to continue - small text stays readable", {12, H - 30}, 14, {1, 1, 1, 0.9f});
    for (std::size_t i = first; i < list.quads.size(); ++i) list.quads[i].clip = 0;

    // The floating stick over everything, pushed up and to the right.
    engine::JoystickOverlay stick;
    stick.active = true;
    stick.radius = 90.0f * unit;
    stick.origin = {W * 0.2f, H * 0.8f};
    // With y pointing down, -40 is upwards. The knob is about 64 units from the origin, within the
    // radius of 90.
    stick.knob = stick.origin + glm::vec2(50.0f, -40.0f) * unit;
    AddJoystickQuads(list, stick);

    const auto px = Draw(list);
    // Shapes, gradients, outlined text, a clip and the stick together still make one batch; no
    // sprite or camera texture is among them.
    EXPECT_EQ(s_renderer->stats().drawCalls, 1);
    EXPECT_EQ(s_renderer->stats().skipped, 0);
    // Without the variable nothing is written and the test ends with the checks above.
    if (const char* dir = std::getenv("POND_UI_SHOTS")) {
        std::string why;
        // The case name is part of the file name, so the two window sizes do not overwrite each
        // other.
        const std::string path = std::string(dir) + "/ui_" + c.name + ".png";
        EXPECT_TRUE(engine::SavePng(path, px, c.width, c.height, why)) << why;
    }
}

} // namespace
