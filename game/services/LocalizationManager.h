#pragma once
// Every text the player reads, in the current language, from the "Strings" table (XML):
//   <Localization><Section>
//     <TextKey name="level"><EN>Level</EN><RU>Уровень</RU>...</TextKey>
//   </Section></Localization>
// A missing text shows its key, so a gap in the table is visible but never fatal.
#include "engine/core/WeakRef.h"
#include "engine/locale/SystemLanguage.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {
class GameObject;
class TextLabel;
}

namespace pugi {
class xml_document;
}

namespace Talvik {

class Localize;

class LocalizationManager {
public:
    static constexpr const char* DEFAULT_LANGUAGE = "EN";
    static constexpr const char* TABLE_FILE = "Strings.xml";
    static constexpr const char* DUPLICATE_SUFFIX = " has been found multiple times in the XML allowed only once!";
    // The languages the game ships, "EN" first.
    static constexpr std::array<std::string_view, 9> LANGUAGES{"EN", "CH", "FR", "DE", "IT", "JP", "KR", "RU", "SP"};
    static bool IsKnownLanguage(std::string_view code);
    // The game's code for a device language; the default language for any other.
    static std::string LanguageCodeFor(engine::SystemLanguage language);

    // Where the device's language comes from; none reads as an unknown language.
    const engine::SystemLanguageSource* systemLanguage = nullptr;

    LocalizationManager();
    ~LocalizationManager();
    LocalizationManager(const LocalizationManager&) = delete;
    LocalizationManager& operator=(const LocalizationManager&) = delete;

    // Takes the table's text (already decoded). Text that is not well-formed XML is logged and leaves an
    // empty table, so every lookup shows its key; returns false then.
    bool SetTable(std::string_view xml, std::string displayName = "Strings");
    // Reads the table from the content folder; a missing or unreadable file is handled as above.
    bool LoadTable(const std::string& relativePath = TABLE_FILE);

    const std::string& GetLanguage() const { return _language; }
    // Rebuilds the texts when the code differs from the current one. Labels keep their texts until
    // OnLanguageChanged is called.
    void SetLanguage(const std::string& language);
    // The text of the key in the current language; the key itself when there is none or it is empty.
    std::string GetText(const std::string& key);
    // The code for the device's language ("EN" for every language the game does not ship).
    std::string GetDefaultLanguageName() const;

    void Subscribe(Localize& localize);
    void Unsubscribe(Localize& localize);
    // Re-applies the texts of every subscribed component that still exists, in subscription order.
    void OnLanguageChanged();

    void SetLabelText(engine::TextLabel* label, const std::string& key);
    // Every label under root (root included, inactive ones too) that shows some text gets GetText(text)
    // when localize is set, else text itself. Empty labels stay empty.
    void SetObjectText(engine::GameObject& root, const std::string& text, bool localize);

    // "MM:SS", or "HH:MM:SS" from one hour on; fractions are cut, negative times read as 0.
    static std::string ConvertTimeToString(float timeInSeconds);

    // Texts of the current language (built on the first lookup).
    const std::unordered_map<std::string, std::string>& content() const { return _content; }
    const std::string& defaultLanguage() const { return _defaultLanguage; }

private:
    void CreateContent();

    std::vector<engine::WeakRef<Localize>> _listeners;
    std::unordered_map<std::string, std::string> _content;
    std::string _defaultLanguage = DEFAULT_LANGUAGE;
    std::string _language = DEFAULT_LANGUAGE;
    std::unique_ptr<pugi::xml_document> _table;
    // A language with no texts leaves _content empty; this keeps every lookup from walking the table again.
    bool _contentBuilt = false;
    // Language and key of every lookup that found no text and was logged.
    std::unordered_set<std::string> _reportedMissing;
};

} // namespace Talvik
