/*
 * Converts between integers and their saved or displayed text. Both list readers split at
 * underscores through ForEachPiece and pass each piece to ParseInt; they differ only in whether a
 * bad piece throws or is collected. TimeToFormat stands apart and formats seconds for a clock
 * label.
 */
#include "game/profile/StringUtils.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace Talvik {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Calls f for empty pieces too: "1__2" gives "1", "" and "2", and a trailing underscore gives a
// last empty piece. Empty text would give one empty piece, so both callers return early for it.
template <class F>
void ForEachPiece(std::string_view text, F&& f) {
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('_', start);
        f(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

} // namespace

std::string StringUtils::IntListToString(const std::vector<int>& list) {
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += '_';
        out += std::to_string(list[i]);
    }
    return out;
}

std::optional<int> StringUtils::ParseInt(std::string_view text) {
    text = Trim(text);
    // from_chars accepts a minus but no plus, so the plus is removed here. The second sign check
    // keeps "+-5" from being read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requiring the whole text to be consumed rejects "12a", which from_chars alone would read as
    // 12; overflow arrives as an error code.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::vector<int> StringUtils::StringToIntList(std::string_view text) {
    std::vector<int> out;
    if (text.empty()) return out;
    ForEachPiece(text, [&](std::string_view piece) {
        auto v = ParseInt(piece);
        if (!v) throw std::invalid_argument("not a decimal integer: '" + std::string(piece) + "'");
        out.push_back(*v);
    });
    return out;
}

std::vector<int> StringUtils::StringToIntListLenient(std::string_view text, std::vector<std::string>& badPieces) {
    std::vector<int> out;
    // Cleared before the early return, so a reused vector never keeps pieces from an earlier call.
    badPieces.clear();
    if (text.empty()) return out;
    ForEachPiece(text, [&](std::string_view piece) {
        if (auto v = ParseInt(piece))
            out.push_back(*v);
        else
            badPieces.emplace_back(piece);
    });
    return out;
}

std::string StringUtils::TimeToFormat(int seconds) {
    // A negative time never reaches a clock label in play; show it as zero rather than "-1:-5".
    if (seconds < 0) seconds = 0;
    // For 7199 seconds this gives 1 hour, 59 minutes and 59 seconds, shown as "01:59:59".
    const int hours = seconds / 3600;
    const int minutes = (seconds % 3600) / 60;
    const int secs = seconds % 60;
    char buffer[32];
    if (seconds < 3600)
        std::snprintf(buffer, sizeof buffer, "%02d:%02d", seconds / 60, secs);
    else
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", hours, minutes, secs);
    return buffer;
}

} // namespace Talvik
