#pragma once
// Composite formatting for texts that come from content: "{0}{1}", "{0:d2}", "{0:D8}", "{0:F1}",
// "{0:N0}", "V. {0}". A bad format never throws: it is logged and the pattern is returned as it is.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class FormatArg {
public:
    FormatArg(int v) : _value(static_cast<std::int64_t>(v)) {}
    FormatArg(long v) : _value(static_cast<std::int64_t>(v)) {}
    FormatArg(long long v) : _value(static_cast<std::int64_t>(v)) {}
    FormatArg(unsigned v) : _value(static_cast<std::int64_t>(v)) {}
    FormatArg(unsigned long v) : FormatArg(static_cast<unsigned long long>(v)) {}
    // Values beyond the signed 64-bit range are shown as numbers, not wrapped to negatives.
    FormatArg(unsigned long long v)
        : _value(v <= 0x7fffffffffffffffULL ? std::variant<std::int64_t, double, std::string>(static_cast<std::int64_t>(v))
                                            : std::variant<std::int64_t, double, std::string>(static_cast<double>(v))) {}
    FormatArg(float v) : _value(static_cast<double>(v)), _isFloat32(true) {}
    FormatArg(double v) : _value(v) {}
    FormatArg(const char* v) : _value(std::string(v)) {}
    FormatArg(std::string_view v) : _value(std::string(v)) {}
    FormatArg(const std::string& v) : _value(v) {}

    // Renders with a format specifier (the part after ':'); false when the specifier is not understood.
    bool Render(std::string_view specifier, std::string& out) const;

private:
    std::variant<std::int64_t, double, std::string> _value;
    bool _isFloat32 = false;
};

std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args);

// Shortest text that reads back as the same float ("1.5", "2", "0.1").
std::string FloatToString(float value);
std::string DoubleToString(double value);

} // namespace engine
