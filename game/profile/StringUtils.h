#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Talvik {

class StringUtils {
public:
    // Decimal form of each element joined by "_": {1, 4, 12} -> "1_4_12"; {} -> "".
    static std::string IntListToString(const std::vector<int>& list);

    // The reverse of IntListToString. "" gives an empty list. Each piece may carry white space
    // around it and a leading sign. Throws std::invalid_argument naming the first bad piece.
    static std::vector<int> StringToIntList(std::string_view text);

    // Like StringToIntList but keeps going past bad pieces: returns every piece that parses, and
    // reports the bad pieces in badPieces (so a damaged saved list loses as little as possible).
    static std::vector<int> StringToIntListLenient(std::string_view text, std::vector<std::string>& badPieces);

    // One decimal integer with optional surrounding white space and sign; nullopt when it is not one
    // or does not fit in 32 bits.
    static std::optional<int> ParseInt(std::string_view text);

    // Seconds as "mm:ss" below one hour, "hh:mm:ss" from then on (65 -> "01:05", 3725 -> "01:02:05").
    static std::string TimeToFormat(int seconds);
};

} // namespace Talvik
