/*
 * Renders event fields and parameters as one "name=value" line for logs. Both overloads share one
 * visitor; an empty list gives an empty string.
 */
#include "game/services/AnalyticsValue.h"

namespace Talvik::Utils {
namespace {

struct ValueText {
    std::string operator()(int v) const { return std::to_string(v); }
    std::string operator()(std::int64_t v) const { return std::to_string(v); }
    // Without this overload a bool would promote to int and print as 1 or 0.
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(const std::string& v) const { return v; }
};

} // namespace

std::string ToText(const AnalyticsFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += ", ";
        out += name + "=" + std::visit(ValueText{}, value);
    }
    return out;
}

std::string ToText(const AnalyticsParams& params) {
    std::string out;
    for (const AnalyticsParam& p : params) {
        if (!out.empty()) out += ", ";
        out += p.name + "=" + std::visit(ValueText{}, p.value);
    }
    return out;
}

} // namespace Talvik::Utils
