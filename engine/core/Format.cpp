/*
 * Expands numbered placeholders in a pattern and turns numbers into text. Format scans the pattern
 * once, copying plain characters and handing each placeholder's specifier to FormatArg::Render,
 * which appends to the same output string. Render picks a path by the stored type: shortest text
 * without a specifier, padded digits for d, fixed decimals for f and n. A refused specifier
 * travels back as false, and Format then logs the reason and returns the untouched pattern.
 */
#include "engine/core/Format.h"

#include "engine/core/Log.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace engine {
namespace {

// A comma follows a digit when a multiple of three digits remains: in "1234567" six are left after
// the 1 and three after the 4, giving "1,234,567". Takes bare digits only, so Fixed strips the
// sign and fraction first.
std::string GroupThousands(const std::string& digits) {
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out.push_back(digits[static_cast<std::size_t>(i)]);
        int left = n - i - 1;
        if (left > 0 && left % 3 == 0) out.push_back(',');
    }
    return out;
}

std::string Fixed(double v, int decimals, bool group) {
    // Large enough for the longest case: a sign, 309 integer digits, the point and the 99 decimals
    // ParseCount allows.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s(buf);
    if (!group) return s;
    bool neg = !s.empty() && s[0] == '-';
    if (neg) s.erase(0, 1);
    auto dot = s.find('.');
    std::string ip = dot == std::string::npos ? s : s.substr(0, dot);
    std::string fp = dot == std::string::npos ? "" : s.substr(dot);
    std::string grouped = neg ? std::string("-") : std::string();
    grouped += GroupThousands(ip);
    grouped += fp;
    return grouped;
}

// Reads the number after a specifier letter; no number means the fallback. The whole text must be
// a number from 0 to 99, so "2x", "-1" and "100" are refused, and out then stays unchanged.
bool ParseCount(std::string_view s, int& out, int fallback) {
    if (s.empty()) {
        out = fallback;
        return true;
    }
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < 0 || v > 99) return false;
    out = v;
    return true;
}

} // namespace

namespace {
// The type matters: to_chars without a precision gives the shortest text that restores a value of
// that very type, so 0.1f prints "0.1" as a float but a long tail of digits once widened to
// double.
template <class T>
std::string ShortestText(T value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    return std::string(buf, p);
}
} // namespace

std::string FloatToString(float value) { return ShortestText(value); }
std::string DoubleToString(double value) { return ShortestText(value); }

// Each refusal comes before the first append, so out is unchanged when this returns false.
bool FormatArg::Render(std::string_view specifier, std::string& out) const {
    if (const auto* s = std::get_if<std::string>(&_value)) {
        if (!specifier.empty()) return false;
        out += *s;
        return true;
    }
    bool isInt = std::holds_alternative<std::int64_t>(_value);
    // The f and n specifiers work on this double and so accept integers too, while d insists on a
    // stored integer.
    double d = isInt ? static_cast<double>(std::get<std::int64_t>(_value)) : std::get<double>(_value);
    if (specifier.empty()) {
        if (isInt)
            out += std::to_string(std::get<std::int64_t>(_value));
        else
            out += _isFloat32 ? FloatToString(static_cast<float>(d)) : DoubleToString(d);
        return true;
    }
    char kind = specifier[0];
    std::string_view rest = specifier.substr(1);
    int count = 0;
    switch (kind) {
    case 'd':
    case 'D': {
        if (!isInt || !ParseCount(rest, count, 1)) return false;
        std::int64_t v = std::get<std::int64_t>(_value);
        // Magnitude in unsigned arithmetic: negating the smallest value would overflow.
        std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
        std::string digits = std::to_string(magnitude);
        // The width counts digits without the sign: -42 with "D4" becomes "-0042". Longer numbers
        // are never cut.
        if (static_cast<int>(digits.size()) < count) digits.insert(0, static_cast<std::size_t>(count) - digits.size(), '0');
        if (v < 0) out += '-';
        out += digits;
        return true;
    }
    case 'f':
    case 'F':
        if (!ParseCount(rest, count, 2)) return false;
        out += Fixed(d, count, false);
        return true;
    case 'n':
    case 'N':
        if (!ParseCount(rest, count, 2)) return false;
        out += Fixed(d, count, true);
        return true;
    default:
        return false;
    }
}

std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args) {
    // Read in place: short results (labels redrawn every frame) then need no heap at all.
    const FormatArg* list = args.begin();
    std::string out;
    // Returns the whole pattern, dropping whatever had already been rendered into out.
    auto fail = [&](const char* why) {
        Log::Error(std::string("Format: ") + why + " in \"" + std::string(pattern) + "\"");
        return std::string(pattern);
    };
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '{') {
            // Has to come before the search for a closing brace, or "{{" would be read as a
            // placeholder.
            if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
                out.push_back('{');
                ++i;
                continue;
            }
            auto close = pattern.find('}', i);
            if (close == std::string_view::npos) return fail("unclosed '{'");
            std::string_view item = pattern.substr(i + 1, close - i - 1);
            auto colon = item.find(':');
            // Without a colon the count is npos, which takes the whole item as the index.
            std::string_view indexText = item.substr(0, colon);
            std::string_view specifier = colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
            int index = -1;
            auto [p, ec] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
            if (ec != std::errc() || p != indexText.data() + indexText.size() || index < 0)
                return fail("bad argument index");
            if (static_cast<std::size_t>(index) >= args.size()) return fail("argument index out of range");
            if (!list[static_cast<std::size_t>(index)].Render(specifier, out)) return fail("unknown format specifier");
            // The loop's own increment then steps past the closing brace.
            i = close;
        } else if (c == '}') {
            if (i + 1 >= pattern.size() || pattern[i + 1] != '}') return fail("unmatched '}'");
            ++i;
            out.push_back('}');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace engine
