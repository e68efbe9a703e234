/*
 * Looks texts up by key in a map that holds one language at a time, built from the parsed XML
 * table. SetTable and LoadTable replace the table and mark the map as not built; the next GetText,
 * or a SetLanguage with a different code, then fills it through CreateContent. Changing the
 * language does not touch what is on screen: the caller follows SetLanguage with
 * OnLanguageChanged, which passes the news to the subscribed components. Those are held by weak
 * references, so a destroyed component is skipped.
 */
#include "game/services/LocalizationManager.h"

#include "engine/content/Content.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "game/services/Localize.h"
#include "game/services/LocalizationXml.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace Talvik {

namespace Xml = LocalizationXml;

bool LocalizationManager::IsKnownLanguage(std::string_view code) {
    // The comparison is exact, so "en" is not a known code.
    return std::find(LANGUAGES.begin(), LANGUAGES.end(), code) != LANGUAGES.end();
}

std::string LocalizationManager::LanguageCodeFor(engine::SystemLanguage language) {
    using L = engine::SystemLanguage;
    switch (language) {
    // Only the generic Chinese value is mapped; the simplified and traditional ones fall to the default.
    case L::Chinese: return "CH";
    case L::French: return "FR";
    case L::German: return "DE";
    case L::Italian: return "IT";
    case L::Japanese: return "JP";
    case L::Korean: return "KR";
    case L::Russian: return "RU";
    case L::Spanish: return "SP";
    default: return DEFAULT_LANGUAGE;
    }
}

LocalizationManager::LocalizationManager() : _table(std::make_unique<pugi::xml_document>()) {}

// Defined here because the header only declares xml_document, and unique_ptr needs the complete
// type to delete it.
LocalizationManager::~LocalizationManager() = default;

bool LocalizationManager::SetTable(std::string_view xml, std::string displayName) {
    _table->reset();
    _content.clear();
    _contentBuilt = false;
    const pugi::xml_parse_result result = Xml::Parse(*_table, xml);
    if (!result) {
        // A failed parse can leave the part read so far in the document; without this reset,
        // lookups would find some of the texts.
        _table->reset();
        engine::Log::Error("LocalizationManager: " + displayName + " is not well-formed XML (" +
                           Xml::DescribeError(result, xml) + "); every text shows its key");
        return false;
    }
    if (!Xml::FindSection(*_table))
        engine::Log::Warning("LocalizationManager: " + displayName +
                             " has no section of texts; every text shows its key");
    return true;
}

bool LocalizationManager::LoadTable(const std::string& relativePath) {
    const std::filesystem::path path = engine::ContentRoot() / relativePath;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // An empty file sets the fail state on text, not on in, so it passes the check below and
    // SetTable reports it as not well-formed.
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        // Emptied directly: parsing an empty text would first log a misleading "not well-formed" line.
        _table->reset();
        _content.clear();
        _contentBuilt = false;
        engine::Log::Error("LocalizationManager: cannot read " + path.string() + "; every text shows its key");
        return false;
    }
    return SetTable(text.str(), relativePath);
}

void LocalizationManager::SetLanguage(const std::string& language) {
    engine::Log::Info("SetLanguage: " + language);
    // Setting the current code again keeps the map. At start-up "EN" is already current, so asking
    // for it builds nothing and the first GetText does the work.
    if (language == _language) return;
    _language = language;
    CreateContent();
}

void LocalizationManager::CreateContent() {
    _content.clear();
    _contentBuilt = true;
    const pugi::xml_node section = Xml::FindSection(*_table);
    for (pugi::xml_node entry = section.first_child(); entry; entry = entry.next_sibling()) {
        if (entry.type() != pugi::node_element || Xml::LocalName(entry) != Xml::TEXT_KEY) continue;
        const std::string key = entry.attribute(Xml::KEY_ATTRIBUTE).value();
        pugi::xml_node text;
        for (pugi::xml_node child = entry.first_child(); child && !text; child = child.next_sibling())
            if (child.type() == pugi::node_element && Xml::LocalName(child) == _language) text = child;
        // Entries without a text in this language are passed over before the duplicate check. Two
        // entries for one key, one with only EN and one with only RU, therefore clash in neither
        // language.
        if (!text) continue;
        // A duplicate shows on screen wherever the key is used, so it is found and fixed.
        if (auto it = _content.find(key); it != _content.end()) {
            // The message is made from the key, not appended to the stored value, so a third entry
            // leaves it the same.
            it->second = key + DUPLICATE_SUFFIX;
            continue;
        }
        std::string value = Xml::TextContent(text);
        // An empty text is stored as its key, so GetText shows the key without the warning that an
        // absent text brings.
        _content.emplace(key, value.empty() ? key : std::move(value));
    }
}

// Builds the map if needed, then falls back to the key. The report set joins language and key with
// a line break, as in "EN\nlevel", so a key missing in two languages is reported once for each.
std::string LocalizationManager::GetText(const std::string& key) {
    if (!_contentBuilt) CreateContent();
    const auto it = _content.find(key);
    if (it != _content.end() && !it->second.empty()) return it->second;
    // Shown as the key, so the gap is visible; reported once per language, not on every refresh.
    if (!key.empty() && _reportedMissing.insert(_language + '\n' + key).second)
        engine::Log::Warning("LocalizationManager: no " + _language + " text for key '" + key + "'; showing the key");
    return key;
}

std::string LocalizationManager::GetDefaultLanguageName() const {
    const engine::SystemLanguage language =
        systemLanguage != nullptr ? systemLanguage->Get() : engine::SystemLanguage::Unknown;
    engine::Log::Info("System language = " + std::string(engine::SystemLanguageName(language)));
    const std::string code = LanguageCodeFor(language);
    // LanguageCodeFor gives the same code for English and for a language it does not map; both
    // become the manager's own default here.
    return code == DEFAULT_LANGUAGE ? _defaultLanguage : code;
}

void LocalizationManager::Subscribe(Localize& localize) {
    const bool present = std::any_of(_listeners.begin(), _listeners.end(),
                                     [&](const engine::WeakRef<Localize>& l) { return l == &localize; });
    // A component already in the list is not added again, or one language change would refresh it
    // twice.
    if (!present) _listeners.emplace_back(&localize);
}

void LocalizationManager::Unsubscribe(Localize& localize) {
    // Entries whose component has gone are dropped on the way.
    std::erase_if(_listeners, [&](const engine::WeakRef<Localize>& l) { return !l || l == &localize; });
}

void LocalizationManager::OnLanguageChanged() {
    // A refresh may subscribe or unsubscribe components: walk a copy.
    const std::vector<engine::WeakRef<Localize>> listeners = _listeners;
    // The copy still holds components unsubscribed during the walk, so they are refreshed this
    // once; one destroyed meanwhile gives null and is skipped.
    for (const engine::WeakRef<Localize>& l : listeners)
        if (Localize* localize = l.Get()) localize->OnLanguageChanged();
}

void LocalizationManager::SetLabelText(engine::TextLabel* label, const std::string& key) {
    if (label != nullptr) label->text = GetText(key);
}

void LocalizationManager::SetObjectText(engine::GameObject& root, const std::string& text, bool localize) {
    // Looked up once, before the walk, so all the labels changed get the same value.
    const std::string value = localize ? GetText(text) : text;
    for (engine::TextLabel* label : root.GetComponentsInChildren<engine::TextLabel>(true))
        if (!label->text.empty()) label->text = value;
}

std::string LocalizationManager::ConvertTimeToString(float timeInSeconds) {
    double whole = std::floor(static_cast<double>(timeInSeconds));
    // NaN and negative times read as 0; the top keeps the cast defined.
    if (!(whole > 0.0)) whole = 0.0;
    // Infinity is also brought down here, to a value that long long can hold.
    whole = std::min(whole, 9.0e15);
    const auto total = static_cast<long long>(whole);
    const long long hours = total / 3600;
    const long long rest = total % 3600;
    // Minutes come from what is left after whole hours, so they stay below 60. For 3725.9 the
    // total is 3725, hours is 1 and rest is 125, giving "02:05" and then "01:02:05".
    std::string out = engine::Format("{0:D2}:{1:D2}", {rest / 60, rest % 60});
    if (hours > 0) out = engine::Format("{0:D2}:", {hours}) + out;
    return out;
}

} // namespace Talvik
