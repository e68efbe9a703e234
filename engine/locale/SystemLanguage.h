#pragma once
// The device's language, as the platform reports it. Platforms name languages by locale tags
// ("fr_FR.UTF-8", "zh-Hant-TW", "pt-BR"); this turns the most preferred one into one value.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class SystemLanguage {
    Unknown = 0,
    Arabic,
    Chinese, // no script or region given
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

// "English", "ChineseSimplified", "Unknown".
std::string_view SystemLanguageName(SystemLanguage language);

// One locale tag, POSIX ("de_AT.UTF-8@euro") or BCP 47 ("zh-Hans-CN"). "C", "POSIX", an empty tag and
// languages not listed above give Unknown. Chinese is told apart by script, else by region: Hans or
// CN/SG is simplified, Hant or TW/HK/MO traditional, a bare "zh" the generic value.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

// The language of a preference list (most preferred first): its first tag other than "C" or "POSIX"
// decides. Unknown for an empty list or one of such tags only; repeated entries change nothing.
SystemLanguage SystemLanguageFromLocales(const std::vector<std::string>& locales);

class SystemLanguageSource {
public:
    virtual ~SystemLanguageSource() = default;
    virtual SystemLanguage Get() const = 0;
};

// A set value: tests, and runs that pretend to be a given device.
class FixedSystemLanguage final : public SystemLanguageSource {
public:
    explicit FixedSystemLanguage(SystemLanguage language = SystemLanguage::Unknown) : _language(language) {}
    void Set(SystemLanguage language) { _language = language; }
    SystemLanguage Get() const override { return _language; }

private:
    SystemLanguage _language;
};

// The platform's preference list. A window backend hands over what its OS reports (SetPreferredLocales);
// until then, and on headless runs, the POSIX environment is read instead.
class PlatformSystemLanguage final : public SystemLanguageSource {
public:
    SystemLanguage Get() const override;

    static void SetPreferredLocales(std::vector<std::string> locales);
    // Forgets what a backend handed over, so the environment is read again.
    static void ClearPreferredLocales();

    // LC_ALL, else LC_MESSAGES, else LANG names the locale; LANGUAGE (a colon-separated list) comes
    // before it, except under the C locale, which names no language at all.
    static std::vector<std::string> EnvironmentLocales();
};

} // namespace engine
