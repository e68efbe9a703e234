/*
 * Converts between calendar fields, day numbers and text, with a moment held as one signed count
 * of milliseconds. Reading a field floors that count to a day number and passes it through
 * CivilFromDays; building goes the other way through Make, where MakeUTC and the parsers share one
 * set of range checks. The two civil-calendar helpers count days from 1970, so kEpochDay is
 * subtracted before one and added after the other. Clock readings get their 1970 offset in
 * CurrentTimeInMillisUTC, on which the other clock-based functions build. Nothing is remembered
 * between calls.
 */
#include "game/profile/DateTimeUtils.h"

#include "engine/core/Clock.h"

#include <cstdio>

namespace Talvik {

namespace {

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kMsPerMinute = 60 * kMsPerSecond;
constexpr std::int64_t kMsPerHour = 60 * kMsPerMinute;

// C++ division truncates toward zero, so an inexact negative quotient is lowered by one: -1 /
// 86400000 gives -1 instead of 0, which places the last millisecond before year 1 in day -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
// Without the a - FloorDiv(a, b) * b form, which overflows for a near the int64 limits.
std::int64_t FloorMod(std::int64_t a, std::int64_t b) {
    // The remainder takes the sign of a, so adding b brings it into 0..b-1 for a positive b: -1
    // over a day becomes 86399999, which is 23:59:59.999.
    std::int64_t r = a % b;
    if (r != 0 && ((r < 0) != (b < 0))) r += b;
    return r;
}

// Moments beyond the int64 range of milliseconds saturate at its ends instead of wrapping around.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    // A sum can overflow only when both operands have the same sign, so the sign of b alone tells
    // which end was passed.
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? INT64_MAX : INT64_MIN;
    return r;
}

std::int64_t SaturatingMul(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    // An overflowing product has no zero operand, so comparing the signs is enough to choose the
    // end.
    if (__builtin_mul_overflow(a, b, &r)) return (a < 0) != (b < 0) ? INT64_MIN : INT64_MAX;
    return r;
}

// Days from 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's civil calendar algorithms).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // The year is taken to start in March, so January and February count with the year before.
    // This puts the leap day last, where it shifts no other month.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Subtracting 399 turns the truncating division into a
    // floor for negative years: -1 gives era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: 0 for
    // March, 31 for April, 61 for May.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 -
    // 719468 is 0, as it must be.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t y;
    unsigned m;
    unsigned d;
};

Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // The leap days are taken out before dividing by 365. The last term matters on the final day
    // of an era, doe 146096, where it keeps the year at 399 instead of 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // Undoes the March start: January and February belong to the following civil year.
    return {y + (m <= 2), m, d};
}

// 1970-01-01 counted from 0001-01-01.
constexpr std::int64_t kEpochDay = 719162;
// Ties the day and millisecond forms of the same offset together, so changing one alone stops the
// build.
static_assert(kEpochDay * 86400000LL == DateTimeUtils::UNIX_EPOCH_MILLIS);

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// m must be 1..12 because it indexes the table; Make checks the month before it calls this.
int DaysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

Civil CivilOf(const DateTime& t) { return CivilFromDays(FloorDiv(t.millis, DateTimeUtils::MILLISECONDS_IN_DAY) - kEpochDay); }
std::int64_t MsOfDay(const DateTime& t) { return FloorMod(t.millis, DateTimeUtils::MILLISECONDS_IN_DAY); }

// Reads exactly `count` digits at text[pos].
bool Digits(std::string_view text, std::size_t pos, std::size_t count, int& out) {
    if (pos + count > text.size()) return false;
    // After a failure out may hold the digits read so far, so callers use it only when the result
    // is true.
    out = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

std::optional<DateTime> Make(int year, int month, int day, int hours, int minutes, int seconds, bool utc) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59) return std::nullopt;
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kEpochDay;
    DateTime t;
    t.millis = days * DateTimeUtils::MILLISECONDS_IN_DAY + hours * kMsPerHour + minutes * kMsPerMinute +
               seconds * kMsPerSecond;
    t.utc = utc;
    return t;
}

} // namespace

int DateTime::Year() const { return static_cast<int>(CivilOf(*this).y); }
int DateTime::Month() const { return static_cast<int>(CivilOf(*this).m); }
int DateTime::Day() const { return static_cast<int>(CivilOf(*this).d); }
int DateTime::Hour() const { return static_cast<int>(MsOfDay(*this) / kMsPerHour); }
// 3725004 ms into the day is 01:02:05.004: the remainder after whole hours is 125004, which holds
// 2 whole minutes.
int DateTime::Minute() const { return static_cast<int>(MsOfDay(*this) % kMsPerHour / kMsPerMinute); }
int DateTime::Second() const { return static_cast<int>(MsOfDay(*this) % kMsPerMinute / kMsPerSecond); }
int DateTime::Millisecond() const { return static_cast<int>(MsOfDay(*this) % kMsPerSecond); }

std::int64_t DateTimeUtils::CurrentTimeInMillisUTC(const engine::Clock& clock) {
    return SaturatingAdd(clock.UtcMilliseconds(), UNIX_EPOCH_MILLIS);
}

std::int64_t DateTimeUtils::TimeTillNextDayUTC(const engine::Clock& clock) {
    // At midnight exactly the remainder is 0, so the answer is a whole day and not 0.
    return MILLISECONDS_IN_DAY - FloorMod(CurrentTimeInMillisUTC(clock), MILLISECONDS_IN_DAY);
}

std::int64_t DateTimeUtils::GetDayFrom0001YearUTC(const DateTime& date) { return FloorDiv(date.millis, MILLISECONDS_IN_DAY); }

std::int64_t DateTimeUtils::GetNowDayFrom0001YearUTC(const engine::Clock& clock) {
    return GetDayFrom0001YearUTC(Now(clock));
}

DateTime DateTimeUtils::DayToDateUTC(std::int64_t day) { return DateTime{SaturatingMul(day, MILLISECONDS_IN_DAY), true}; }

DateTime DateTimeUtils::Now(const engine::Clock& clock) { return DateTime{CurrentTimeInMillisUTC(clock), true}; }

std::optional<DateTime> DateTimeUtils::MakeUTC(int year, int month, int day, int hours, int minutes, int seconds) {
    return Make(year, month, day, hours, minutes, seconds, true);
}

std::string DateTimeUtils::ToYYYYMMDD(const DateTime& date) {
    char buffer[32];
    // Years outside 1..9999 can come from arithmetic on millis and print wider than four places;
    // the buffer has room for them.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.Year(), date.Month(), date.Day());
    return buffer;
}

std::string DateTimeUtils::ToYYYYMMDD_HHMMSS(const DateTime& date) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", date.Year(), date.Month(), date.Day(),
                  date.Hour(), date.Minute(), date.Second());
    return buffer;
}

std::optional<DateTime> DateTimeUtils::FromYYYMMDD(std::string_view text) {
    int y = 0, m = 0, d = 0;
    // The length is tested first, which makes the fixed separator positions valid to read and
    // rejects trailing text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, m) || !Digits(text, 8, 2, d)) return std::nullopt;
    return Make(y, m, d, 0, 0, 0, false);
}

std::optional<DateTime> DateTimeUtils::FromYYYMMDD_hhmmss(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, mo) || !Digits(text, 8, 2, d) || !Digits(text, 11, 2, h) ||
        !Digits(text, 14, 2, mi) || !Digits(text, 17, 2, s))
        return std::nullopt;
    return Make(y, mo, d, h, mi, s, false);
}

std::optional<DateTime> DateTimeUtils::FromYYYYMMDD_UTC(std::string_view text) {
    auto t = FromYYYMMDD(text);
    // The flag takes part in operator==, so without it the result would differ from MakeUTC of the
    // same date.
    if (t) t->utc = true;
    return t;
}

} // namespace Talvik
