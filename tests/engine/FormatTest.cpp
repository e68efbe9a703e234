/*
 * Tests how numbers and patterns become text and how floating-point values become integers. A
 * pattern that cannot be rendered must come back unchanged with one logged error and no exception,
 * so each format case states both its text and whether an error is due. The rounding table sends
 * each value through five conversions, which shows where they differ on the same input.
 */
#include "CaseNames.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Rounding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

namespace {

struct FormatCase {
    const char* name;
    // Deferred as a callable so that Format runs inside the test body, while the log capture is
    // active, rather than when the table is built.
    std::function<std::string()> run;
    std::string expected;
    // True means exactly one error entry, and in those rows the expected text is the pattern
    // itself.
    bool logsError;
};
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class FormatCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatCases, RendersOrFallsBackToThePattern) {
    engine::LogCapture capture;
    std::string got;
    // Stops the test if anything is thrown, since the comparison below would then look at an empty
    // string.
    ASSERT_NO_THROW(got = GetParam().run());
    EXPECT_EQ(got, GetParam().expected);
    // Successful cases must log no error at all, and a failing pattern must log once however many
    // items it has.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), GetParam().logsError ? 1u : 0u);
    if (GetParam().logsError) {
        // The count check above does not stop the test, so this guards the access to the first
        // entry.
        ASSERT_FALSE(capture.Entries().empty());
        EXPECT_NE(capture.Entries()[0].text.find("Format: "), std::string::npos);
    }
}

using engine::Format;

// Padding counts digits only: -7 with D3 becomes 007 and then gains its sign, -007. The smallest
// 64-bit value has no positive counterpart in its own type, so simply negating it would overflow.
// The largest unsigned value ends in 615 but prints 616 under F0, because the nearest double is
// 2^64. 0.125 is exact in binary, so F2 meets a true tie and keeps the even digit, 0.12.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatCases,
    ::testing::Values(
        FormatCase{"two items", [] { return Format("{0}{1}", {12, "ab"}); }, "12ab", false},
        FormatCase{"repeated and reordered", [] { return Format("{1}-{0}-{1}", {1, 2}); }, "2-1-2", false},
        FormatCase{"prefix text", [] { return Format("V. {0}", {"1.4.2"}); }, "V. 1.4.2", false},
        FormatCase{"d2 pads", [] { return Format("{0:d2}:{1:d2}", {1, 5}); }, "01:05", false},
        FormatCase{"d2 does not cut", [] { return Format("{0:d2}", {123}); }, "123", false},
        FormatCase{"D8 pads", [] { return Format("{0:D8}", {4321}); }, "00004321", false},
        FormatCase{"D keeps the sign outside the padding", [] { return Format("{0:D3}", {-7}); }, "-007", false},
        FormatCase{"smallest 64-bit value", [] { return Format("{0:D2}", {std::numeric_limits<long long>::min()}); },
                   "-9223372036854775808", false},
        FormatCase{"size_t argument", [] { return Format("{0}", {std::size_t{42}}); }, "42", false},
        FormatCase{"huge unsigned stays positive",
                   [] { return Format("{0:F0}", {std::numeric_limits<unsigned long long>::max()}); },
                   "18446744073709551616", false},
        FormatCase{"F1", [] { return Format("{0:F1}", {2.26f}); }, "2.3", false},
        // Exact halves round to the even neighbour, as everywhere else in the game.
        FormatCase{"F0 half to even", [] { return Format("{0:F0}|{1:F0}", {2.5, 3.5}); }, "2|4", false},
        FormatCase{"F2 half to even", [] { return Format("{0:F2}", {0.125}); }, "0.12", false},
        FormatCase{"F on an integer", [] { return Format("{0:F2}", {3}); }, "3.00", false},
        FormatCase{"N0 groups thousands", [] { return Format("{0:N0}", {1234567}); }, "1,234,567", false},
        FormatCase{"N2 negative", [] { return Format("{0:N2}", {-1234.5}); }, "-1,234.50", false},
        FormatCase{"float shortest", [] { return Format("{0}", {0.1f}); }, "0.1", false},
        FormatCase{"escaped braces", [] { return Format("{{{0}}}", {7}); }, "{7}", false},
        FormatCase{"no items", [] { return Format("plain", {}); }, "plain", false},
        FormatCase{"index out of range", [] { return Format("{0} {1}", {1}); }, "{0} {1}", true},
        FormatCase{"unclosed item", [] { return Format("a {0", {1}); }, "a {0", true},
        FormatCase{"stray closing brace", [] { return Format("a } {0}", {1}); }, "a } {0}", true},
        FormatCase{"bad index", [] { return Format("{x}", {1}); }, "{x}", true},
        FormatCase{"negative index", [] { return Format("{-1}", {1}); }, "{-1}", true},
        FormatCase{"unknown specifier", [] { return Format("{0:Q}", {1}); }, "{0:Q}", true},
        FormatCase{"d on a float", [] { return Format("{0:d2}", {1.5f}); }, "{0:d2}", true},
        FormatCase{"specifier on a string", [] { return Format("{0:d2}", {"x"}); }, "{0:d2}", true},
        FormatCase{"oversized count", [] { return Format("{0:D100}", {1}); }, "{0:D100}", true}));

// 0.1 has no exact binary form, so its text is the shortest one that identifies the value; whole
// numbers drop the decimal point.
TEST(FormatNumbers, ShortestFloatTexts) {
    EXPECT_EQ(engine::FloatToString(1.5f), "1.5");
    EXPECT_EQ(engine::FloatToString(2.0f), "2");
    EXPECT_EQ(engine::FloatToString(-0.25f), "-0.25");
    EXPECT_EQ(engine::FloatToString(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(engine::DoubleToString(0.1), "0.1");
}

// A value with its expected result in each rounding direction. For -1.5 these are -2 to the even
// neighbour, -1 towards zero, -2 downwards and -1 upwards.
struct RoundCase {
    double value;
    std::int64_t halfEven;
    int truncated;
    int floor;
    int ceil;
};
inline std::string CaseName(const RoundCase& c) { return "value_" + testnames::Number(c.value); }

class FormatRounding : public ::testing::TestWithParam<RoundCase> {};

TEST_P(FormatRounding, HalvesGoToTheEvenNeighbour) {
    const RoundCase& c = GetParam();
    EXPECT_EQ(engine::RoundHalfEven(c.value), c.halfEven);
    // The float version shares the expected value, so table entries must keep their side of a half
    // after narrowing; 2.4999 stays below 2.5 as a float.
    EXPECT_EQ(engine::RoundToInt(static_cast<float>(c.value)), static_cast<int>(c.halfEven));
    EXPECT_EQ(engine::TruncateToInt(c.value), c.truncated);
    EXPECT_EQ(engine::FloorToInt(static_cast<float>(c.value)), c.floor);
    EXPECT_EQ(engine::CeilToInt(static_cast<float>(c.value)), c.ceil);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatRounding,
                         ::testing::Values(RoundCase{0.5, 0, 0, 0, 1}, RoundCase{1.5, 2, 1, 1, 2},
                                           RoundCase{2.5, 2, 2, 2, 3}, RoundCase{-0.5, 0, 0, -1, 0},
                                           RoundCase{-1.5, -2, -1, -2, -1}, RoundCase{2.9, 3, 2, 2, 3},
                                           RoundCase{-2.9, -3, -2, -3, -2}, RoundCase{2.4999, 2, 2, 2, 3}), testnames::ByName());

// Casting an out-of-range or NaN floating-point value to an integer is undefined in C++, so the
// limits have to be handled before the cast: too large gives the maximum, too small the minimum,
// and NaN gives 0.
TEST(FormatRounding, OutOfRangeValuesSaturate) {
    EXPECT_EQ(engine::RoundHalfEven(1e300), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(engine::RoundHalfEven(-1e300), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(engine::RoundHalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(engine::RoundToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(engine::TruncateToInt(-1e20), std::numeric_limits<int>::min());
}

} // namespace
