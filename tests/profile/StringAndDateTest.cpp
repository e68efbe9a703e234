/*
 * Checks the text helpers for skin lists and durations, and the date helpers that count days and
 * milliseconds from 0001-01-01. Most tests are tables of inputs and expected results, chosen
 * around limits such as empty text, int overflow, leap days and midnight. Clock-based functions
 * get a ManualClock set by hand, so results do not depend on the time of the run.
 */
#include "engine/core/Clock.h"
#include "game/profile/DateTimeUtils.h"
#include "game/profile/StringUtils.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using namespace Talvik;

namespace {

// Checked in both directions. An empty list and an empty string stand for each other, and
// duplicates and order are kept.
TEST(StringUtils, IntListTextFormRoundTrips) {
    const std::vector<std::pair<std::vector<int>, std::string>> cases = {
        {{}, ""}, {{7}, "7"}, {{1, 4, 12}, "1_4_12"}, {{-3, 0, 2147483647}, "-3_0_2147483647"}, {{5, 5}, "5_5"}};
    for (const auto& [list, text] : cases) {
        EXPECT_EQ(StringUtils::IntListToString(list), text);
        EXPECT_EQ(StringUtils::StringToIntList(text), list) << text;
    }
}

TEST(StringUtils, PiecesMayCarrySpacesAndASign) {
    EXPECT_EQ(StringUtils::StringToIntList(" 1_+4 _ -2"), (std::vector<int>{1, 4, -2}));
}

TEST(StringUtils, BadPiecesAreFormatErrors) {
    // The strict parser throws on any bad piece, including an empty one at either end, a double
    // sign and a number beyond int. A lone space is an error, although an empty string is a valid
    // empty list.
    for (const char* text : {"1__2", "_1", "1_", "a", "1_2x", "1_+-2", "99999999999", " "}) {
        EXPECT_THROW(StringUtils::StringToIntList(text), std::invalid_argument) << text;
    }
}

TEST(StringUtils, LenientParseKeepsTheGoodPieces) {
    std::vector<std::string> bad;
    EXPECT_EQ(StringUtils::StringToIntListLenient("3_x_7__9", bad), (std::vector<int>{3, 7, 9}));
    // Rejected pieces are returned in order, with the gap between two underscores reported as an
    // empty string.
    EXPECT_EQ(bad, (std::vector<std::string>{"x", ""}));
    EXPECT_TRUE(StringUtils::StringToIntListLenient("", bad).empty());
    // The vector still held two pieces from the call above, so this shows that each call starts by
    // emptying it.
    EXPECT_TRUE(bad.empty());
}

TEST(StringUtils, TimeToFormat) {
    // Hours appear from 3600 seconds on and may grow past two digits. 3725 is one hour, two
    // minutes and five seconds; negative input shows as zero.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "00:00"}, {65, "01:05"}, {3599, "59:59"}, {3600, "01:00:00"}, {3725, "01:02:05"}, {360000, "100:00:00"},
        {-5, "00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(StringUtils::TimeToFormat(seconds), text) << seconds;
}

TEST(DateTimeUtils, DayNumbersCountFromYearOne) {
    struct Case {
        int y, m, d;
        std::int64_t day;
    };
    // Day 0 is 0001-01-01. For 1 March of year 4 the sum is three years of 365 days, 59 days for
    // January and February, and one leap day, 1155 in all.
    for (const Case& c : std::vector<Case>{{1, 1, 1, 0}, {1, 12, 31, 364}, {4, 3, 1, 365 * 3 + 59 + 1},
                                           {1970, 1, 1, 719162}, {2000, 3, 1, 730179}, {2026, 1, 1, 739616}}) {
        auto t = DateTimeUtils::MakeUTC(c.y, c.m, c.d);
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(DateTimeUtils::GetDayFrom0001YearUTC(*t), c.day) << c.y << "-" << c.m << "-" << c.d;
        const DateTime back = DateTimeUtils::DayToDateUTC(c.day);
        EXPECT_EQ(back.Year(), c.y);
        EXPECT_EQ(back.Month(), c.m);
        EXPECT_EQ(back.Day(), c.d);
        EXPECT_TRUE(back.utc);
    }
}

TEST(DateTimeUtils, ClockReadsAreCountedFromYearOne) {
    engine::ManualClock clock;
    // The clock counts from 1970 while the helpers count from year 1, so zero becomes 719162 whole
    // days. At exactly midnight the time left is a full day, not 0.
    clock.SetUtcMilliseconds(0);
    EXPECT_EQ(DateTimeUtils::CurrentTimeInMillisUTC(clock), 719162LL * DateTimeUtils::MILLISECONDS_IN_DAY);
    EXPECT_EQ(DateTimeUtils::TimeTillNextDayUTC(clock), DateTimeUtils::MILLISECONDS_IN_DAY) << "exactly at midnight";
    clock.SetUtcMilliseconds(1767225600000 + 1); // 2026-01-01 00:00:00.001
    EXPECT_EQ(DateTimeUtils::TimeTillNextDayUTC(clock), DateTimeUtils::MILLISECONDS_IN_DAY - 1);
    EXPECT_EQ(DateTimeUtils::GetNowDayFrom0001YearUTC(clock), 739616);
    // One millisecond before midnight leaves 1, the smallest wait.
    clock.SetUtcMilliseconds(1767225600000 - 1);
    EXPECT_EQ(DateTimeUtils::TimeTillNextDayUTC(clock), 1);
}

// Milliseconds near the int64 limits saturate and still give a calendar date, never undefined behaviour.
TEST(DateTimeUtils, MomentsNearTheInt64LimitsStayDefined) {
    engine::ManualClock clock;
    // Adding the days from year 1 to 1970 to this value would overflow, so the result must stop at
    // the limit.
    clock.SetUtcMilliseconds(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(DateTimeUtils::CurrentTimeInMillisUTC(clock), std::numeric_limits<std::int64_t>::max());
    EXPECT_GT(DateTimeUtils::TimeTillNextDayUTC(clock), 0);
    for (const std::int64_t millis : {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}) {
        const Talvik::DateTime t{millis, true};
        EXPECT_GE(t.Month(), 1);
        EXPECT_LE(t.Month(), 12);
        EXPECT_GE(t.Hour(), 0);
        EXPECT_FALSE(DateTimeUtils::ToYYYYMMDD_HHMMSS(t).empty());
    }
    // Here the overflow would come from multiplying days by the milliseconds in a day.
    EXPECT_EQ(DateTimeUtils::DayToDateUTC(std::numeric_limits<std::int64_t>::max()).millis,
              std::numeric_limits<std::int64_t>::max());
}

TEST(DateTimeUtils, FormatsAndExactParses) {
    auto t = DateTimeUtils::MakeUTC(2024, 2, 29, 7, 5, 9);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(DateTimeUtils::ToYYYYMMDD(*t), "2024-02-29");
    EXPECT_EQ(DateTimeUtils::ToYYYYMMDD_HHMMSS(*t), "2024-02-29 07:05:09");
    auto parsed = DateTimeUtils::FromYYYMMDD_hhmmss("2024-02-29 07:05:09");
    ASSERT_TRUE(parsed.has_value());
    // Both sides hold the same milliseconds; they differ in the utc flag, which this parser leaves
    // false and the UTC one sets.
    EXPECT_EQ(parsed->millis, t->millis);
    EXPECT_FALSE(parsed->utc);
    auto day = DateTimeUtils::FromYYYYMMDD_UTC("0001-01-01");
    ASSERT_TRUE(day.has_value());
    EXPECT_EQ(day->millis, 0);
    EXPECT_TRUE(day->utc);

    // The format is exact: fields need their leading zeros, the date must exist (2023 has no 29
    // February, and there is no year 0), and a trailing space is refused.
    for (const char* bad : {"2024-2-29", "2023-02-29", "2024-13-01", "2024-00-10", "0000-01-01", "2024-02-29 ",
                            "2024/02/29", "", "20240229"}) {
        EXPECT_FALSE(DateTimeUtils::FromYYYMMDD(bad).has_value()) << bad;
    }
    // Hour 24 and minute 60 are out of range, and a date without a time is not completed with
    // midnight.
    for (const char* bad : {"2024-02-29 24:00:00", "2024-02-29 7:05:09", "2024-02-29T07:05:09", "2024-02-29 07:60:00",
                            "2024-02-29"}) {
        EXPECT_FALSE(DateTimeUtils::FromYYYMMDD_hhmmss(bad).has_value()) << bad;
    }
}

} // namespace
