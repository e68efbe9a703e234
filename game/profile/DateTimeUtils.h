#pragma once
// Calendar arithmetic counted from 0001-01-01 00:00:00 UTC (proleptic Gregorian), not from 1970.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Clock;
}

namespace Talvik {

// A moment as milliseconds from 0001-01-01 00:00:00. `utc` marks a value known to be UTC; the game
// keeps no local zone, so every value it makes itself is UTC.
struct DateTime {
    std::int64_t millis = 0;
    bool utc = false;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    bool operator==(const DateTime& o) const { return millis == o.millis && utc == o.utc; }
};

class DateTimeUtils {
public:
    static constexpr std::int64_t TICKS_IN_MILLIS = 10000; // a tick is 100 ns
    static constexpr std::int64_t MILLISECONDS_IN_DAY = 86400000;
    // Milliseconds from 0001-01-01 to 1970-01-01.
    static constexpr std::int64_t UNIX_EPOCH_MILLIS = 62135596800000LL;

    static constexpr const char* FORMAT_YYYY_MM_DD = "yyyy-MM-dd";
    static constexpr const char* FORMAT_YYYY_MM_DD_HH_MM_SS = "yyyy-MM-dd HH:mm:ss";

    static std::int64_t CurrentTimeInMillisUTC(const engine::Clock& clock);
    // Milliseconds until the next UTC midnight: 1 .. 86400000.
    static std::int64_t TimeTillNextDayUTC(const engine::Clock& clock);
    static std::int64_t GetDayFrom0001YearUTC(const DateTime& date);
    static std::int64_t GetNowDayFrom0001YearUTC(const engine::Clock& clock);
    static DateTime DayToDateUTC(std::int64_t day);
    static DateTime Now(const engine::Clock& clock);
    // Fields out of range (month 13, 30 February, 25 hours...) give nullopt.
    static std::optional<DateTime> MakeUTC(int year, int month, int day, int hours = 0, int minutes = 0,
                                           int seconds = 0);

    static std::string ToYYYYMMDD(const DateTime& date);
    static std::string ToYYYYMMDD_HHMMSS(const DateTime& date);
    // Exact parses: anything but the format (extra characters, one-digit fields, impossible dates)
    // is a parse error, nullopt. The results are not marked UTC.
    static std::optional<DateTime> FromYYYMMDD(std::string_view text);
    static std::optional<DateTime> FromYYYMMDD_hhmmss(std::string_view text);
    static std::optional<DateTime> FromYYYYMMDD_UTC(std::string_view text);
};

} // namespace Talvik
