// Glyph metrics from the UI's font files (no GL needed): lines are exactly the asked height, advances
// scale with the size, Chinese comes from the fallback face, and missing files or ids degrade to a
// logged error instead of a crash.
#include "engine/core/Log.h"
#include "engine/desktop/TtfFontMetrics.h"
#include "engine/desktop/UiFontSet.h"
#include "engine/ui/FontMetrics.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

namespace {

class FontMetricsTtf : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fonts.ready()) GTEST_SKIP() << "the UI fonts are not installed here";
    }
    engine::UiFontSet fonts;
    engine::TtfFontMetrics metrics{fonts};
};

TEST_F(FontMetricsTtf, LinesAndAdvancesScaleWithTheSize) {
    for (float size : {12.0f, 24.0f, 48.0f, 100.0f}) {
        EXPECT_FLOAT_EQ(metrics.LineHeight(0, size), size);
        EXPECT_NEAR(metrics.Glyph(0, U'W', size).advance, metrics.Glyph(0, U'W', 100.0f).advance * size / 100.0f, 1e-3f);
        const float ascent = metrics.Ascent(0, size);
        EXPECT_GT(ascent, 0.6f * size);
        EXPECT_LT(ascent, 0.95f * size);
    }
    EXPECT_GT(metrics.Glyph(0, U'W', 40).advance, metrics.Glyph(0, U'i', 40).advance);
    EXPECT_GT(metrics.Glyph(0, U'a', 40).advance, metrics.Glyph(1, U'a', 40).advance) << "bold is wider than regular";
    EXPECT_EQ(metrics.Glyph(0, U'\n', 40).advance, 0.0f);
}

TEST_F(FontMetricsTtf, CyrillicFromThePrimaryFaceChineseFromTheFallback) {
    EXPECT_EQ(fonts.Resolve(0, U'Ж').face, fonts.Resolve(0, U'A').face);
    const auto han = fonts.Resolve(0, U'金');
    EXPECT_NE(han.face, fonts.Resolve(0, U'A').face);
    // An ideograph is one em wide, and the em is the same fraction of the line in both faces.
    EXPECT_NEAR(metrics.Glyph(1, U'金', 40).advance, 40.0f / 1.17f, 1.5f);
    // Nowhere to be found: a replacement that is drawn and measured alike.
    const auto none = fonts.Resolve(0, static_cast<char32_t>(0x10FFFD));
    EXPECT_GE(none.face, 0);
    EXPECT_NE(none.codepoint, static_cast<char32_t>(0x10FFFD));
    EXPECT_GT(metrics.Glyph(0, static_cast<char32_t>(0x10FFFD), 40).advance, 0.0f);
}

// The fallback has one weight: beside bold Latin it is drawn emboldened (and measured so), or its
// strokes and outline look thin next to the Latin ones; beside regular Latin it stays as it is.
TEST_F(FontMetricsTtf, TheFallbackStandsInForABoldFaceEmboldened) {
    for (char32_t cp : {U'金', U'한', U'ア'}) {
        const auto bold = fonts.Resolve(0, cp);
        const auto regular = fonts.Resolve(1, cp);
        ASSERT_GE(bold.face, 0);
        EXPECT_NE(bold.face, regular.face) << static_cast<std::uint32_t>(cp);
        EXPECT_NE(bold.face, fonts.Resolve(0, U'A').face);
        EXPECT_GT(metrics.Glyph(0, cp, 40).advance, metrics.Glyph(1, cp, 40).advance + 1.0f) << static_cast<std::uint32_t>(cp);
    }
    // The emboldened face is drawn as measured: every size opened for it keeps the bold style.
    const auto han = fonts.Resolve(0, U'金');
    ASSERT_NE(fonts.FaceAt(han.face, 30), nullptr);
    EXPECT_EQ(TTF_GetFontStyle(fonts.FaceAt(han.face, 30)), TTF_STYLE_BOLD);
    EXPECT_EQ(TTF_GetFontStyle(fonts.FaceAt(fonts.Resolve(1, U'金').face, 30)), TTF_STYLE_NORMAL);
    EXPECT_NEAR(metrics.Glyph(0, U'金', 40).advance, metrics.Glyph(1, U'金', 40).advance * 1.1f, 1.5f);
}

TEST(FontMetricsFiles, WithoutABoldPrimaryTheFallbackKeepsItsWeight) {
    engine::UiFontFiles files = engine::UiFontFiles::Debian();
    files.primaryBold.clear();
    engine::UiFontSet fonts(files);
    if (!fonts.ready()) GTEST_SKIP() << "the UI fonts are not installed here";
    EXPECT_EQ(fonts.Resolve(0, U'金').face, fonts.Resolve(1, U'金').face);
    EXPECT_EQ(fonts.faceCount(), 3);
}

TEST_F(FontMetricsTtf, UnknownFontIdIsLoggedAndDrawnWithTheDefault) {
    engine::LogCapture log;
    EXPECT_EQ(metrics.Glyph(42, U'A', 30).advance, metrics.Glyph(0, U'A', 30).advance);
    metrics.Glyph(42, U'B', 30);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(FontMetricsTtf, InstalledMetricsAreTheCurrentOnes) {
    engine::FontMetrics::Install(&metrics);
    EXPECT_EQ(&engine::FontMetrics::Current(), &metrics);
    engine::FontMetrics::Install(nullptr);
    EXPECT_NE(&engine::FontMetrics::Current(), &metrics);
    EXPECT_GT(engine::FontMetrics::Current().Glyph(0, U'A', 20).advance, 0.0f);
}

TEST(FontMetricsMissingFiles, AreLoggedAndLeaveTextEmptyWithoutCrashing) {
    engine::LogCapture log;
    engine::UiFontFiles files;
    files.primary = {"/nonexistent/a.ttf"};
    files.fallback = "/nonexistent/b.ttc";
    engine::UiFontSet fonts(files);
    engine::TtfFontMetrics metrics(fonts);
    EXPECT_FALSE(fonts.ready());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UI font missing: /nonexistent/a.ttf"));
    EXPECT_EQ(metrics.Glyph(0, U'A', 20).advance, 0.0f);
    EXPECT_FLOAT_EQ(metrics.LineHeight(0, 20), 20.0f);
    EXPECT_EQ(fonts.Resolve(0, U'A').face, -1);
}

TEST(FontMetricsMissingFiles, AMissingPrimaryIsServedByAnotherFace) {
    engine::LogCapture log;
    engine::UiFontFiles files = engine::UiFontFiles::Debian();
    files.primary[1] = "/nonexistent/regular.ttf";
    engine::UiFontSet fonts(files);
    if (!fonts.ready()) GTEST_SKIP() << "the UI fonts are not installed here";
    EXPECT_EQ(fonts.Resolve(1, U'A').face, fonts.Resolve(0, U'A').face);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UI font missing: /nonexistent/regular.ttf"));
}

} // namespace
