/*
 * Checks text from decoding and line breaking up to the quads that a painted label produces. The
 * first tests call DecodeUtf8 and LayoutText directly, without a world; the Label tests put a
 * UiText on the canvas, paint, and read glyph and sprite quads from the draw list. Most expected
 * positions rest on the built-in metrics, where a letter is half the font size wide and a space a
 * quarter. The current metrics are shared by the whole process, so a test that installs its own
 * must remove them before it ends.
 */
#include "UiNodesFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiFontMaterials.h"
#include "engine/ui/UiTextLayout.h"

namespace {

using engine::UiQuadKind;
using uitest::Near;

// With the built-in metrics at 10 pixels: letters 5 wide, spaces 2.5, lines 10 high.
struct WrapCase {
    const char* name;
    const char* text;
    float width;
    bool wrap;
    // One expected width per line, so its length is also the expected number of lines.
    std::vector<float> lineWidths;
};

class TextWrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrapping, LinesBreakAtSpacesAndInsideOverlongWords) {
    const WrapCase& c = GetParam();
    engine::UiTextLayoutInput in;
    in.text = c.text;
    in.pixelSize = 10.0f;
    in.box = {c.width, 100.0f};
    in.wrap = c.wrap;
    const auto result = engine::LayoutText(in, engine::FontMetrics::Current(), nullptr);
    // Asserted so that the loop below cannot index past the lines that were produced.
    ASSERT_EQ(result.lineWidths.size(), c.lineWidths.size());
    for (std::size_t i = 0; i < c.lineWidths.size(); ++i) EXPECT_FLOAT_EQ(result.lineWidths[i], c.lineWidths[i]) << i;
    EXPECT_FLOAT_EQ(result.size.y, 10.0f * static_cast<float>(c.lineWidths.size()));
}

// A break at a space drops that space from both lines: 42.5 and 20, where one line would need 65.
// A line may fill the box exactly, so 16 letters split into 12 (60 wide) and 4. "-33" needs 15 of
// 12 and is cut after "-3", not after the minus. A newline at the end opens an empty line of width
// 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrapping,
    ::testing::Values(WrapCase{"FitsOnOneLine", "aaaa bbbb", 60.0f, true, {42.5f}},
                      WrapCase{"WrapsAtTheLastSpace", "aaaa bbbb cccc", 60.0f, true, {42.5f, 20.0f}},
                      WrapCase{"NoWrapKeepsOneLine", "aaaa bbbb cccc", 60.0f, false, {65.0f}},
                      WrapCase{"LongWordBreaksBetweenLetters", "aaaaaaaaaaaaaaaa", 60.0f, true, {60.0f, 20.0f}},
                      WrapCase{"BreaksAfterAHyphenInsideAWord", "aaaa-bbbb", 30.0f, true, {25.0f, 20.0f}},
                      WrapCase{"HyphenedWordStaysWholeWhereItFits", "aa-bb cc", 60.0f, true, {37.5f}},
                      WrapCase{"LeadingMinusIsNoBreak", "-33", 12.0f, true, {10.0f, 5.0f}},
                      WrapCase{"NewlinesAlwaysBreak", "ab\ncd\n", 60.0f, false, {10.0f, 10.0f, 0.0f}},
                      WrapCase{"TrailingSpacesTakeNoRoom", "ab   ", 60.0f, true, {10.0f}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

// Damaged input is not dropped and does not stop decoding: in these cases each bad byte becomes
// one U+FFFD, and the valid letters around it survive.
TEST(TextDecoding, Utf8CharactersAndDamagedBytes) {
    EXPECT_EQ(engine::DecodeUtf8("Grüße 中"), std::u32string(U"Grüße 中"));
    // The literal is split because a hex escape takes in as many hex digits as follow, and b is
    // one.
    EXPECT_EQ(engine::DecodeUtf8("a\xff" "b"), std::u32string(U"a\uFFFDb"));
    EXPECT_EQ(engine::DecodeUtf8("\xe4\xb8"), std::u32string(U"\uFFFD\uFFFD")); // cut short
    EXPECT_EQ(engine::DecodeUtf8("\xc0\xaf"), std::u32string(U"\uFFFD\uFFFD"));  // overlong form
}

// Fixed-width metrics with a kerning pair, installed for one test and removed again.
class MonoMetrics final : public engine::FontMetrics {
public:
    // The advance equals the font size for all characters, the space included, which keeps the
    // sums in the test simple.
    engine::GlyphMetrics Glyph(std::uint32_t, char32_t, float size) const override { return {size}; }
    float LineHeight(std::uint32_t, float size) const override { return size * 1.5f; }
    float Ascent(std::uint32_t, float size) const override { return size; }
    float Kerning(std::uint32_t, char32_t a, char32_t b, float size) const override {
        // The order matters: A before V is pulled together, V before A is not.
        return a == U'A' && b == U'V' ? -0.25f * size : 0.0f;
    }
};

TEST(FontMetricsInstall, InstalledMetricsDriveTheLayoutUntilRemoved) {
    // Kept to compare addresses later, which proves that removal brings back the same object and
    // not just similar numbers.
    const engine::FontMetrics& builtin = engine::FontMetrics::Current();
    MonoMetrics mono;
    engine::FontMetrics::Install(&mono);
    engine::UiTextLayoutInput in;
    in.text = "AVA\nx";
    in.pixelSize = 10.0f;
    in.lineSpacing = 2.0f;
    const auto result = engine::LayoutText(in, engine::FontMetrics::Current(), nullptr);
    // Removed before the first ASSERT below: a failed ASSERT leaves the test at once, and the
    // installed pointer would then outlive the local metrics object.
    engine::FontMetrics::Install(nullptr);
    EXPECT_EQ(&engine::FontMetrics::Current(), &builtin);
    ASSERT_EQ(result.lineWidths.size(), 2u);
    EXPECT_FLOAT_EQ(result.lineWidths[0], 27.5f); // three 10-pixel letters, A-V pulled together by 2.5
    // V starts at 10 - 2.5 = 7.5: kerning moves the start of the second letter of the pair.
    EXPECT_FLOAT_EQ(result.items[1].min.x, 7.5f);
    // Lines 15 high, 30 apart: the second starts at 30 and the block ends at 45.
    EXPECT_FLOAT_EQ(result.items[3].min.y, 30.0f);
    // Index 3 above is the x, so the newline takes no item. Line spacing stretches the step
    // between lines but adds nothing below the last one: 30 + 15 = 45.
    EXPECT_FLOAT_EQ(result.size.y, 45.0f);
}

class Label : public uitest::UiFixture {
protected:
    // Anchor and pivot are the top-left corner of the canvas, so at scale 1 a position inside the
    // box is also the window position of the quad. The component is returned by reference for the
    // test to change before it paints.
    engine::UiText& Text(const std::string& text, glm::vec2 size) {
        auto& o = Placed("Label", {0.0f, 1.0f}, {0.0f, 0.0f}, size, nullptr, {0.0f, 1.0f});
        auto& label = o.AddComponent<engine::UiText>();
        label.text = text;
        label.fontSize = 10.0f;
        return label;
    }
};

struct AlignCase {
    const char* name;
    engine::UiTextAlignH h;
    engine::UiTextAlignV v;
    // Top-left of the first letter. The text block is 10 x 10 in a 100 x 100 box, which leaves 90
    // to share out: 0, half of it or all of it.
    glm::vec2 firstMin;
};

class LabelAlignment : public Label, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(LabelAlignment, TextSitsWhereItsAlignmentSays) {
    const AlignCase& c = GetParam();
    auto& label = Text("ab", {100.0f, 100.0f});
    label.alignH = c.h;
    label.alignV = c.v;
    Paint(1080, 1920);
    ASSERT_EQ(list.quads.size(), 2u);
    EXPECT_TRUE(Near(list.quads[0].min, c.firstMin));
    // The second letter's far corner closes the block, so the two checks together pin both its
    // place and its size.
    EXPECT_TRUE(Near(list.quads[1].max, c.firstMin + glm::vec2(10.0f, 10.0f)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelAlignment,
    ::testing::Values(AlignCase{"TopLeft", engine::UiTextAlignH::Left, engine::UiTextAlignV::Top, {0.0f, 0.0f}},
                      AlignCase{"Centre", engine::UiTextAlignH::Center, engine::UiTextAlignV::Middle, {45.0f, 45.0f}},
                      AlignCase{"BottomRight", engine::UiTextAlignH::Right, engine::UiTextAlignV::Bottom, {90.0f, 90.0f}}),
    [](const ::testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.name); });

TEST_F(Label, OneGlyphQuadPerVisibleCharacterAtTheDrawnPixelSize) {
    auto& label = Text("Grüße dich", {1000.0f, 100.0f});
    label.fontSize = 40.0f;
    label.color = {1.0f, 0.0f, 0.0f, 1.0f};
    label.font = 2;
    Paint(540, 960); // scale 0.5: drawn at 20 pixels
    // Ten characters less the space. Counting bytes instead would give more, as ü and ß take two
    // each in UTF-8.
    ASSERT_EQ(list.quads.size(), 9u);
    for (const auto& q : list.quads) {
        EXPECT_EQ(q.kind, UiQuadKind::Glyph);
        EXPECT_FLOAT_EQ(q.pixelSize, 20.0f);
        // For a glyph quad the resource is the font number; for a sprite quad it is a texture
        // index.
        EXPECT_EQ(q.resource, 2u);
        EXPECT_FLOAT_EQ(q.max.y - q.min.y, 20.0f);
    }
    EXPECT_EQ(list.quads[2].codepoint, U'ü');
    EXPECT_EQ(list.quads[3].codepoint, U'ß');
    EXPECT_EQ(list.quads[5].codepoint, U'd'); // the space is skipped
    // Pen positions follow the advances: "Grüße " is 5 letters and a space at 20 pixels.
    EXPECT_NEAR(list.quads[5].min.x - list.quads[0].min.x, 5 * 10.0f + 5.0f, 1e-3f);
}

TEST_F(Label, InlineSpriteTagsBecomePicturesSizedToTheLine) {
    auto& label = Text("+5  <sprite name=\"coin\">", {1000.0f, 100.0f});
    label.alignH = engine::UiTextAlignH::Left;
    label.alignV = engine::UiTextAlignV::Top;
    Paint(1080, 1920);
    ASSERT_EQ(list.quads.size(), 3u);
    EXPECT_EQ(list.quads[0].codepoint, U'+');
    EXPECT_EQ(list.quads[1].codepoint, U'5');
    const auto& coin = list.quads[2];
    EXPECT_EQ(coin.kind, UiQuadKind::Sprite);
    EXPECT_TRUE(Near(coin.min, {15.0f, 0.0f})); // after "+5" and two spaces
    // The coin is as high as the line, 10, and as wide, because its picture is square.
    EXPECT_TRUE(Near(coin.max, {25.0f, 10.0f}));
    const engine::UiSprite* sprite = world.Get<engine::UiSprites>().Find("coin");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(coin.resource, sprite->texture);

    // The other spellings of the tag work too; an unknown sprite keeps its room but draws nothing.
    label.text = "<sprite=\"coin\">x<sprite name=nothing>y";
    Paint(1080, 1920);
    ASSERT_EQ(list.quads.size(), 3u);
    EXPECT_EQ(list.quads[0].kind, UiQuadKind::Sprite);
    EXPECT_TRUE(Near(list.quads[2].min, {25.0f, 0.0f}));
    // Text that only looks like a tag is written as it stands.
    label.text = "<b>";
    Paint(1080, 1920);
    EXPECT_EQ(list.quads.size(), 3u);
}

// Painted at scale 0.5 under a group alpha of 0.5, so lengths and alphas from the material both
// come out halved. An outline of 2 draws 1 wide, and the shadow's alpha of 0.5 becomes 0.25.
TEST_F(Label, FontMaterialSetsColourOutlineAndShadow) {
    engine::UiFontMaterial m;
    m.name = "test";
    m.color = glm::vec4(0.0f, 1.0f, 0.0f, 1.0f);
    m.outlineWidth = 2.0f;
    m.outlineColor = glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    m.shadowOffset = {0.0f, -3.0f};
    m.shadowColor = {0.0f, 0.0f, 0.0f, 0.5f};
    world.Get<engine::UiFontMaterials>().Add(m);
    auto& label = Text("a", {100.0f, 100.0f});
    label.material = "test";
    label.gameObject().AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    Paint(540, 960);
    ASSERT_EQ(list.quads.size(), 2u); // shadow first, then the face
    EXPECT_EQ(list.quads[0].colors[0], glm::vec4(0.0f, 0.0f, 0.0f, 0.25f));
    EXPECT_FLOAT_EQ(list.quads[0].outlineWidth, 0.0f);
    // Material offsets count y up and quads count y down, so -3 at scale 0.5 puts the shadow 1.5
    // pixels lower.
    EXPECT_TRUE(Near(list.quads[0].min - list.quads[1].min, {0.0f, 1.5f}));
    EXPECT_EQ(list.quads[1].colors[0], glm::vec4(0.0f, 1.0f, 0.0f, 0.5f));
    EXPECT_FLOAT_EQ(list.quads[1].outlineWidth, 1.0f);
    EXPECT_EQ(list.quads[1].outlineColor, glm::vec4(0.0f, 0.0f, 1.0f, 0.5f));

    engine::LogCapture capture;
    label.material = "missing";
    Paint(540, 960);
    // Painted twice on purpose: an unknown material is reported once, not once per frame.
    Paint(540, 960);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
    ASSERT_EQ(list.quads.size(), 1u); // the label's own look
    EXPECT_EQ(list.quads[0].colors[0].x, 1.0f);
}

// At the authored 20 one line would need 130 of 100 across and 20 of 10 down. The height is the
// tighter limit: at 10 the line is 65 wide and exactly as high as the box.
TEST_F(Label, AutoSizeShrinksTextIntoItsBoxButNotBelowTheMinimum) {
    auto& label = Text("aaaa bbbb cccc", {100.0f, 10.0f});
    label.fontSize = 20.0f;
    label.autoSize = true;
    label.minFontSize = 5.0f;
    Paint(1080, 1920);
    // One 10-high line is the most that fits: the size lands just under 10.
    EXPECT_GT(label.drawnFontSize(), 9.8f);
    EXPECT_LE(label.drawnFontSize(), 10.0f);
    ASSERT_EQ(list.quads.size(), 12u);
    EXPECT_FLOAT_EQ(list.quads[0].pixelSize, label.drawnFontSize());
    EXPECT_FLOAT_EQ(list.quads[0].min.y, list.quads[11].min.y); // one line

    // The minimum wins over the box: text 15 high is drawn in a box of 10 and not made smaller or
    // left out.
    label.minFontSize = 15.0f; // cannot fit: drawn at the minimum
    Paint(1080, 1920);
    EXPECT_FLOAT_EQ(label.drawnFontSize(), 15.0f);
    label.text = "ab"; // fits as authored in a taller box: left alone
    Rt(label.gameObject()).SetSizeDelta({100.0f, 30.0f});
    Paint(1080, 1920);
    EXPECT_FLOAT_EQ(label.drawnFontSize(), 20.0f);
}

// Outline and shadow are authored for the full font size. Left unscaled, they would look twice as
// heavy on a label drawn at half size.
TEST_F(Label, AShrunkLabelShrinksItsOutlineAndShadowWithIt) {
    engine::UiFontMaterial m;
    m.name = "heavy";
    m.outlineWidth = 4.0f;
    m.outlineColor = glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    m.shadowOffset = {0.0f, -4.0f};
    m.shadowColor = {0.0f, 0.0f, 0.0f, 0.5f};
    world.Get<engine::UiFontMaterials>().Add(m);
    auto& label = Text("a", {100.0f, 100.0f});
    label.material = "heavy";
    label.fontSize = 20.0f;
    label.autoSize = true;
    label.minFontSize = 5.0f;
    Paint(1080, 1920);
    ASSERT_EQ(list.quads.size(), 2u);
    EXPECT_FLOAT_EQ(list.quads[1].outlineWidth, 4.0f); // fits as authored: the material's width
    label.text = "aaaaaaaaaaaaaaaaaaaa"; // 20 wide at 20: shrinks to half to fit 100
    Rt(label.gameObject()).SetSizeDelta({100.0f, 100.0f});
    Paint(1080, 1920);
    const float shrink = label.drawnFontSize() / 20.0f;
    // Makes sure that the label really shrank; with a factor of 1 the checks below would prove
    // nothing.
    ASSERT_LT(shrink, 0.9f);
    // Twenty shadows come first, then twenty faces, so quads 0 and 20 are the shadow and the face
    // of the same letter.
    ASSERT_EQ(list.quads.size(), 40u);
    EXPECT_NEAR(list.quads[20].outlineWidth, 4.0f * shrink, 1e-4f);
    EXPECT_NEAR(list.quads[0].min.y - list.quads[20].min.y, 4.0f * shrink, 1e-3f); // the shadow, half as far down
}

// At 40 the twelve letters need 240 of 100. Cut into pieces of five they would take three lines,
// 120 high, and fit the box, yet the label prefers a smaller size that keeps the word on one line.
TEST_F(Label, AutoSizeShrinksRatherThanCutAWordButCjkWrapsAnywhere) {
    // Tall enough for the word cut into lines at the authored size: the size still drops to one line.
    auto& label = Text("abcdefghijkl", {100.0f, 200.0f});
    label.fontSize = 40.0f;
    label.autoSize = true;
    label.minFontSize = 4.0f;
    Paint(1080, 1920);
    EXPECT_LT(label.drawnFontSize(), 40.0f);
    ASSERT_EQ(list.quads.size(), 12u);
    EXPECT_FLOAT_EQ(list.quads[0].min.y, list.quads[11].min.y);

    label.text = "日本語日本語"; // no spaces to wrap at
    // Here a break between two characters is allowed, so the run wraps at the authored size and
    // nothing shrinks.
    Paint(1080, 1920);
    EXPECT_FLOAT_EQ(label.drawnFontSize(), 40.0f);

    // A short title keeps its words whole in every script: the CJK run shrinks onto one line too.
    label.keepWords = true;
    Paint(1080, 1920);
    EXPECT_LT(label.drawnFontSize(), 40.0f);
    ASSERT_EQ(list.quads.size(), 6u);
    EXPECT_FLOAT_EQ(list.quads[0].min.y, list.quads[5].min.y);
    label.text = "ab cd"; // spaces still wrap as authored
    // Each word is 40 wide at this size and fits the 60. The whole text needs 90, so it wraps into
    // two lines, 80 high in a box of 200.
    Rt(label.gameObject()).SetSizeDelta({60.0f, 200.0f});
    Paint(1080, 1920);
    EXPECT_FLOAT_EQ(label.drawnFontSize(), 40.0f);
}

// Works without a paint. With no limit the text is one line, 12 x 5 + 2 x 2.5 = 65 wide. With a
// limit of 60 the result is the widest line, 42.5, not the limit, and two lines of height.
TEST_F(Label, PreferredSizeMeasuresInCanvasUnits) {
    auto& label = Text("aaaa bbbb cccc", {100.0f, 100.0f});
    EXPECT_TRUE(Near(label.PreferredSize(), {65.0f, 10.0f}));
    EXPECT_TRUE(Near(label.PreferredSize(60.0f), {42.5f, 20.0f}));
}

} // namespace
