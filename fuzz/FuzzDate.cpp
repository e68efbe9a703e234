// Any moment and any text through the date helper: fields stay in range, parses round-trip.
#include "engine/core/Clock.h"
#include "game/profile/DateTimeUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

using Talvik::DateTime;
using Talvik::DateTimeUtils;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A shorter input skips the moment checks but still goes through the text ones.
    if (size >= 8) {
        std::int64_t millis = 0;
        // Copied with memcpy, since data need not be aligned for a 64-bit read.
        std::memcpy(&millis, data, 8);
        const DateTime t{millis, true};
        if (t.Month() < 1 || t.Month() > 12 || t.Day() < 1 || t.Day() > 31 || t.Hour() < 0 || t.Hour() > 23 ||
            t.Minute() < 0 || t.Minute() > 59 || t.Second() < 0 || t.Second() > 59 || t.Millisecond() < 0)
            std::abort();
        DateTimeUtils::ToYYYYMMDD_HHMMSS(t);
        DateTimeUtils::DayToDateUTC(DateTimeUtils::GetDayFrom0001YearUTC(t));
        // The raw number also serves as a day count, so values far beyond real dates get tried.
        DateTimeUtils::DayToDateUTC(millis);
        engine::ManualClock clock;
        clock.SetUtcMilliseconds(millis);
        // A result of 0 is refused, so exact midnight has to count towards the following day.
        if (DateTimeUtils::TimeTillNextDayUTC(clock) < 1) std::abort();
        DateTimeUtils::GetNowDayFrom0001YearUTC(clock);
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto t = DateTimeUtils::FromYYYMMDD_hhmmss(text)) {
        // Only the exact spelling may be accepted: a text that parses but would be written
        // differently aborts.
        if (DateTimeUtils::ToYYYYMMDD_HHMMSS(*t) != text) std::abort();
    }
    if (const auto t = DateTimeUtils::FromYYYMMDD(text)) {
        if (DateTimeUtils::ToYYYYMMDD(*t) != text) std::abort();
    }
    return 0;
}
