#pragma once
// Values handed to the analytics back-ends: integers stay integers and strings stay strings.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace Talvik::Utils {

using AnalyticsValue = std::variant<int, bool, std::string>;
// Named values of one event (the progression and JSON back-ends).
using AnalyticsFields = std::map<std::string, AnalyticsValue>;

// One typed parameter of the parameter back-end; lists of them keep their build order.
struct AnalyticsParam {
    std::string name;
    std::variant<std::int64_t, std::string> value;
    bool operator==(const AnalyticsParam&) const = default;
};
using AnalyticsParams = std::vector<AnalyticsParam>;

// "a=1, b=text", for log lines.
std::string ToText(const AnalyticsFields& fields);
std::string ToText(const AnalyticsParams& params);

} // namespace Talvik::Utils
