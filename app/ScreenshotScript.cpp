/*
 * Turns a comma-separated script into an ordered list of steps, and gives each step the name of
 * its picture. One table pairs step names with kinds and is read both ways: by name when parsing,
 * by kind when naming a file. Parsing stops at the first bad item; the list then still holds the
 * steps read before it, so a caller must look at the result before using the list.
 */
#include "app/ScreenshotScript.h"

#include <charconv>
#include <cstdio>

namespace pond {
namespace {

constexpr double kDefaultMatchSeconds = 10.0;
// A match lasts two minutes plus its delays; more would only wait for the clock.
constexpr double kLongestMatchSeconds = 600.0;

struct Named {
    const char* name;
    ScriptStep::Kind kind;
};
// A new step needs a row here and also its name in the unknown-step message below, which spells
// the names out by hand.
constexpr Named kSteps[] = {{"lobby", ScriptStep::Kind::Lobby},
                            {"skins", ScriptStep::Kind::Skins},
                            {"settings", ScriptStep::Kind::Settings},
                            {"match", ScriptStep::Kind::Match},
                            {"results", ScriptStep::Kind::Results}};

// Strips spaces and tabs only: a line break at the end of a script stays in the last name and
// makes it unknown.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

} // namespace

const char* ScriptStepName(ScriptStep::Kind kind) {
    for (const Named& n : kSteps)
        if (n.kind == kind) return n.name;
    return "?";
}

bool ParseScreenshotScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error) {
    steps.clear();
    std::size_t at = 0;
    int number = 0;
    while (true) {
        const std::size_t comma = text.find(',', at);
        // A trailing comma is an error too: for "lobby," the second pass starts at 6, the text's
        // length, and gets an empty item. An empty script fails the same way as step 1.
        const std::string item = Trim(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        ++number;
        const std::string where = "step " + std::to_string(number);
        if (item.empty()) {
            error = where + " is empty (steps are separated by single commas)";
            return false;
        }
        const std::size_t colon = item.find(':');
        const std::string name = Trim(item.substr(0, colon));
        const Named* found = nullptr;
        for (const Named& n : kSteps)
            if (name == n.name) found = &n;
        if (found == nullptr) {
            error = where + ": unknown step '" + name + "' (known: lobby, skins, settings, match[:SECONDS], results)";
            return false;
        }
        ScriptStep step;
        step.kind = found->kind;
        if (step.kind == ScriptStep::Kind::Match) step.seconds = kDefaultMatchSeconds;
        if (colon != std::string::npos) {
            if (step.kind != ScriptStep::Kind::Match) {
                error = where + ": only 'match' takes a number of seconds";
                return false;
            }
            const std::string value = Trim(item.substr(colon + 1));
            double seconds = -1.0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
            // The end check refuses leftovers such as "30s", and the negated comparison also
            // refuses NaN, which a plain "less than zero" test would let through.
            if (value.empty() || ec != std::errc() || end != value.data() + value.size() || !(seconds >= 0.0) ||
                seconds > kLongestMatchSeconds) {
                error = where + ": 'match:" + value + "' needs seconds from 0 to 600";
                return false;
            }
            step.seconds = seconds;
        }
        steps.push_back(step);
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return true;
}

std::string ScriptStepFileName(int index, const ScriptStep& step) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%02d-", index + 1);
    return prefix + std::string(ScriptStepName(step.kind)) + ".png";
}

} // namespace pond
