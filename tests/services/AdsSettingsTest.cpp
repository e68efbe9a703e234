/*
 * Checks how ad settings are read, validated and reported. Loading from a path turns a missing or
 * malformed file into a logged error and empty settings, while parsing a JSON document directly
 * throws a content error for a bad or absent field. Running through several tests is the rule that
 * keys and unit ids must not appear in full in messages or logs.
 */
#include "TestFiles.h"
#include "game/services/AdsSettings.h"

#include "game/services/AdInfo.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

using Talvik::AdsSettings;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(AdsSettings, TheShippedFileHoldsAWellFormedPlaceholderAccount) {
    // The capture has to exist before the load, since the error count below is what shows that the
    // file was read and not replaced by the empty fallback.
    engine::LogCapture log;
    const AdsSettings s = AdsSettings::Load();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_TRUE(AdsSettings::IsValidSdkKey(s.sdkKey));
    for (const std::string* id : {&s.rewardedAdUnitId, &s.interstitialAdUnitId, &s.bannerAdUnitId})
        EXPECT_TRUE(AdsSettings::IsValidAdUnitId(*id));
    EXPECT_NE(s.rewardedAdUnitId, s.interstitialAdUnitId);
    EXPECT_NE(s.interstitialAdUnitId, s.bannerAdUnitId);
    EXPECT_EQ(s.interstitialLevel, 2);
    EXPECT_EQ(s.bannerLevel, 3);
    EXPECT_FLOAT_EQ(s.interstitialBlockSeconds, 30.0f);
    EXPECT_EQ(s.retryMaxExponent, 6);
}

// A key is 86 characters of letters, digits or underscore; a unit id is 16 lowercase hexadecimal
// digits. The cases sit on the edges of both: lengths 85 and 87, a dash in the last place of a
// full-length key, uppercase hex, a "g", and 15 digits. The differing lengths mean no value can
// pass as both.
TEST(AdsSettings, IdentifierFormats) {
    const std::string key86(86, 'a');
    struct Case {
        std::string value;
        bool key;
        bool unit;
    };
    const Case cases[] = {
        {key86, true, false},
        {std::string(85, 'a'), false, false},
        {std::string(87, 'a'), false, false},
        {std::string(43, 'Z') + std::string(42, '9') + "_", true, false},
        {std::string(85, 'a') + "-", false, false},
        {"0123456789abcdef", false, true},
        {"0123456789ABCDEF", false, false},
        {"0123456789abcdeg", false, false},
        {"0123456789abcde", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AdsSettings::IsValidSdkKey(c.value), c.key) << c.value;
        EXPECT_EQ(AdsSettings::IsValidAdUnitId(c.value), c.unit) << c.value;
    }
}

TEST(AdsSettings, ABadFieldIsNamedWithoutShowingItsValue) {
    nlohmann::json good = {{"sdkKey", std::string(86, 'k')},
                           {"rewardedAdUnitId", "0123456789abcdef"},
                           {"interstitialAdUnitId", "0123456789abcdee"},
                           {"bannerAdUnitId", "0123456789abcded"}};
    // Each case spoils one field. The key has the right length, 85 + 1 = 86, but a forbidden last
    // character, and the rewarded id has 16 characters that are not lowercase hex, so the
    // character check is exercised as well as the length check.
    const std::pair<const char*, nlohmann::json> cases[] = {
        {"sdkKey", std::string(85, 'k') + "!"},
        {"rewardedAdUnitId", "SECRETSECRET0001"},
        {"bannerAdUnitId", "0123"},
        {"interstitialLevel", -1},
        {"retryMaxExponent", 40},
        {"interstitialBlockSeconds", -5},
    };
    for (const auto& [field, value] : cases) {
        // A fresh copy per case keeps an earlier bad value from causing the later failure.
        nlohmann::json doc = good;
        doc[field] = value;
        try {
            AdsSettings::FromJson(engine::ContentFile::Parse(doc.dump(), "ads.json").root());
            ADD_FAILURE() << field << " accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_THAT(e.what(), HasSubstr(field));
            // Only text values are searched for in the message; the numeric ones are not secrets,
            // so the message may repeat them.
            if (value.is_string()) {
                EXPECT_THAT(e.what(), Not(HasSubstr(value.get<std::string>())));
            }
        }
    }
    nlohmann::json missing = good;
    missing.erase("bannerAdUnitId");
    EXPECT_THROW(AdsSettings::FromJson(engine::ContentFile::Parse(missing.dump(), "ads.json").root()),
                 engine::ContentError);
}

TEST(AdsSettings, AMissingFileLeavesAdsOffWithALoggedError) {
    engine::LogCapture log;
    // Load must return normally here instead of throwing, and the empty key and unit id are how a
    // caller can tell that nothing was read.
    const AdsSettings s = AdsSettings::Load("no_such_ads.json");
    EXPECT_TRUE(s.sdkKey.empty());
    EXPECT_TRUE(s.rewardedAdUnitId.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ADS_MANAGER: ad settings not loaded"));
}

TEST(AdsSettings, AMalformedFileIsReportedWithoutTheTextAroundTheFault) {
    const std::string key = "abcdefghijklmnopqrstuvwxyz_SECRET";
    const testfiles::TempDir dir("pond-ads");
    // The string is never closed, so parsing fails right after the key. The JSON library's own
    // error text quotes the last token it read, which here would be the key itself, so it cannot
    // be logged as it is.
    const std::filesystem::path path = dir.Write("malformed.json", "{\"sdkKey\": \"" + key + "\n");
    engine::LogCapture log;
    const AdsSettings s = AdsSettings::Load(path.string());
    EXPECT_TRUE(s.sdkKey.empty());
    // Asserted first, because with no log entry the loop below would pass without checking
    // anything.
    ASSERT_TRUE(log.Contains(engine::LogLevel::Error, "not valid JSON"));
    for (const auto& entry : log.Entries()) EXPECT_THAT(entry.text, Not(HasSubstr("SECRET")));
}

TEST(AdsSettings, MaskedIdentifiersKeepOnlyTheirTail) {
    // Sixteen characters keep their last four plus the length. At eight, a tail of four would give
    // away half of the identifier, so just the length is shown.
    EXPECT_EQ(Talvik::MaskAdIdentifier("0123456789abcdef"), "...cdef (16 chars)");
    EXPECT_EQ(Talvik::MaskAdIdentifier("abcdefgh"), "<8 chars>");
    EXPECT_EQ(Talvik::MaskAdIdentifier(""), "<none>");
    Talvik::AdInfo info;
    info.adUnitIdentifier = "0123456789abcdef";
    info.adFormat = "INTER";
    EXPECT_THAT(info.ToString(), Not(HasSubstr("0123456789abcdef")));
    EXPECT_THAT(info.ToString(), HasSubstr("INTER"));
}

} // namespace
