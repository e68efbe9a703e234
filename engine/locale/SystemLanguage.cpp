/*
 * Turns locale tags into one SystemLanguage value. The platform source takes its preference list
 * from the one a backend handed over, or else builds it from environment variables. The first
 * entry that names a language is then split into lower-case parts, and its code is looked up in a
 * table, with Chinese decided by script or region. The handed-over list is a single process-wide
 * value without locking, shared by all PlatformSystemLanguage objects.
 */
#include "engine/locale/SystemLanguage.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <utility>

namespace engine {

namespace {

struct LanguageEntry {
    SystemLanguage language;
    std::string_view name;
    std::string_view code; // ISO 639-1; empty for the Chinese variants, found by script or region
};

// Serves both lookups: by value for the name and by code for the language. Rows with an empty code
// are skipped in the code lookup. The array size must be kept in step with the rows.
constexpr std::array<LanguageEntry, 31> kLanguages{{
    {SystemLanguage::Unknown, "Unknown", ""},
    {SystemLanguage::Arabic, "Arabic", "ar"},
    {SystemLanguage::Chinese, "Chinese", "zh"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified", ""},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional", ""},
    {SystemLanguage::Czech, "Czech", "cs"},
    {SystemLanguage::Danish, "Danish", "da"},
    {SystemLanguage::Dutch, "Dutch", "nl"},
    {SystemLanguage::English, "English", "en"},
    {SystemLanguage::Finnish, "Finnish", "fi"},
    {SystemLanguage::French, "French", "fr"},
    {SystemLanguage::German, "German", "de"},
    {SystemLanguage::Greek, "Greek", "el"},
    {SystemLanguage::Hebrew, "Hebrew", "he"},
    {SystemLanguage::Hindi, "Hindi", "hi"},
    {SystemLanguage::Hungarian, "Hungarian", "hu"},
    {SystemLanguage::Indonesian, "Indonesian", "id"},
    {SystemLanguage::Italian, "Italian", "it"},
    {SystemLanguage::Japanese, "Japanese", "ja"},
    {SystemLanguage::Korean, "Korean", "ko"},
    {SystemLanguage::Norwegian, "Norwegian", "no"},
    {SystemLanguage::Polish, "Polish", "pl"},
    {SystemLanguage::Portuguese, "Portuguese", "pt"},
    {SystemLanguage::Romanian, "Romanian", "ro"},
    {SystemLanguage::Russian, "Russian", "ru"},
    {SystemLanguage::Spanish, "Spanish", "es"},
    {SystemLanguage::Swedish, "Swedish", "sv"},
    {SystemLanguage::Thai, "Thai", "th"},
    {SystemLanguage::Turkish, "Turkish", "tr"},
    {SystemLanguage::Ukrainian, "Ukrainian", "uk"},
    {SystemLanguage::Vietnamese, "Vietnamese", "vi"},
}};

// Codes that older systems still report, and the Norwegian written standards.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kAliases{{
    {"iw", "he"}, {"in", "id"}, {"nb", "no"}, {"nn", "no"},
}};

// The cast to unsigned char matters because tolower is undefined for negative char values, which
// non-ASCII bytes can be.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Empty text gives false, so a missing language part does not count as letters.
bool AllAlpha(std::string_view text) {
    for (char c : text)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return !text.empty();
}

// Expects lower-case input. The script is tested before the region, so "zh-Hant-CN" is traditional
// despite its region.
SystemLanguage ChineseVariant(const std::string& script, const std::string& region) {
    if (script == "hans") return SystemLanguage::ChineseSimplified;
    if (script == "hant") return SystemLanguage::ChineseTraditional;
    if (region == "cn" || region == "sg") return SystemLanguage::ChineseSimplified;
    if (region == "tw" || region == "hk" || region == "mo") return SystemLanguage::ChineseTraditional;
    return SystemLanguage::Chinese;
}

// The prefix tests catch forms with an encoding such as "C.UTF-8", while "ca" or "cs" does not
// match.
bool NamesNoLanguage(std::string_view locale) {
    const std::string tag = Lower(locale);
    return tag.empty() || tag == "c" || tag == "posix" || tag.rfind("c.", 0) == 0 || tag.rfind("posix.", 0) == 0;
}

// No value means that nothing was handed over, which differs from an empty list: an empty list
// still replaces the environment and yields Unknown.
std::optional<std::vector<std::string>>& HandedOver() {
    static std::optional<std::vector<std::string>> locales;
    return locales;
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

} // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    for (const LanguageEntry& e : kLanguages)
        if (e.language == language) return e.name;
    return "Unknown";
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // "de_AT.UTF-8@euro": the encoding and the modifier say nothing about the language.
    const std::size_t cut = locale.find_first_of(".@");
    if (cut != std::string_view::npos) locale = locale.substr(0, cut);

    std::vector<std::string> parts;
    std::size_t start = 0;
    // Splits at either separator, so "zh-Hant_TW" becomes "zh", "hant", "tw". An empty tag still
    // yields one empty part, which the check below turns into Unknown.
    while (start <= locale.size()) {
        const std::size_t end = locale.find_first_of("_-", start);
        const std::size_t stop = end == std::string_view::npos ? locale.size() : end;
        parts.push_back(Lower(locale.substr(start, stop - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // Only two-letter codes are in the table, so a three-letter code such as "fil" ends here as
    // Unknown.
    if (parts.empty() || parts[0].size() != 2 || !AllAlpha(parts[0])) return SystemLanguage::Unknown;

    std::string code = parts[0];
    // Old codes are replaced before the lookup: "iw" becomes "he". No replacement is itself an
    // alias, so the order of the pairs does not matter.
    for (const auto& [old, current] : kAliases)
        if (code == old) code = std::string(current);

    if (code == "zh") {
        std::string script;
        std::string region;
        // Subtags are told apart by length: four characters make a script, two or three a region.
        // The first of each kind wins, and parts of other lengths are ignored.
        for (std::size_t i = 1; i < parts.size(); ++i) {
            if (parts[i].size() == 4 && script.empty()) script = parts[i];
            else if ((parts[i].size() == 2 || parts[i].size() == 3) && region.empty()) region = parts[i];
        }
        return ChineseVariant(script, region);
    }
    for (const LanguageEntry& e : kLanguages)
        if (!e.code.empty() && e.code == code) return e.language;
    return SystemLanguage::Unknown;
}

SystemLanguage SystemLanguageFromLocales(const std::vector<std::string>& locales) {
    // "C" and "POSIX" name no language, so they are passed over; the first real tag is the device's
    // language, even one this list does not know.
    for (const std::string& locale : locales)
        if (!NamesNoLanguage(locale)) return SystemLanguageFromLocale(locale);
    return SystemLanguage::Unknown;
}

SystemLanguage PlatformSystemLanguage::Get() const {
    const auto& handed = HandedOver();
    return SystemLanguageFromLocales(handed ? *handed : EnvironmentLocales());
}

// Replaces the whole earlier list rather than adding to it; the next Get reads the new one.
void PlatformSystemLanguage::SetPreferredLocales(std::vector<std::string> locales) {
    HandedOver() = std::move(locales);
}

void PlatformSystemLanguage::ClearPreferredLocales() { HandedOver().reset(); }

std::vector<std::string> PlatformSystemLanguage::EnvironmentLocales() {
    // The first variable with a non-empty value wins; one set to an empty string falls through to
    // the next.
    std::string locale = Env("LC_ALL");
    if (locale.empty()) locale = Env("LC_MESSAGES");
    if (locale.empty()) locale = Env("LANG");
    // Returns before LANGUAGE is read, so a C locale or no locale at all gives an empty list
    // whatever LANGUAGE holds.
    if (NamesNoLanguage(locale)) return {};

    std::vector<std::string> out;
    const std::string list = Env("LANGUAGE");
    std::size_t start = 0;
    // Empty entries are skipped, so "de::fr" gives "de" and "fr".
    while (start < list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        if (end > start) out.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    // The locale itself goes last as the fallback: LANGUAGE "de:fr" with LANG "en_US.UTF-8" gives
    // "de", "fr", "en_US.UTF-8".
    out.push_back(locale);
    return out;
}

} // namespace engine
