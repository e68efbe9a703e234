#pragma once
// One name generator for every parameterised suite, so a failing case reads as what it is
// ("negative_duration") instead of "/3  # GetParam() = 16-byte object <...>". A case is named by its
// `name` field, or by a `CaseName(const Case&)` found next to the case type.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace testnames {

// Test names allow letters, digits and underscores only.
inline std::string Sanitize(std::string_view text) {
    std::string out;
    for (char c : text) {
        const bool ok = std::isalnum(static_cast<unsigned char>(c)) != 0;
        if (ok) out += c;
        else if (!out.empty() && out.back() != '_') out += '_';
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    if (out.empty()) out = "case";
    return out;
}

// A number as a name part: "-1.5" -> "minus1_5".
inline std::string Number(double value) {
    std::string text = std::to_string(value);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    if (!text.empty() && text[0] == '-') text = "minus" + text.substr(1);
    return Sanitize(text);
}

// Numbers joined by "_".
template <class Numbers>
std::string Join(const Numbers& values) {
    std::string out;
    for (const auto& v : values) out += (out.empty() ? "" : "_") + Number(static_cast<double>(v));
    return out.empty() ? "none" : out;
}

struct ByName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        if constexpr (requires { std::string_view(info.param.name); })
            return Sanitize(info.param.name);
        else
            return Sanitize(CaseName(info.param));
    }
};

} // namespace testnames
