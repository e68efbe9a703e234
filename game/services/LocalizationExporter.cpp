/*
 * Converts the texts table from XML to a semicolon-separated sheet and from a tab-separated sheet
 * to XML, then puts the result on disk. Both conversions gather their rows into a Sheet and print
 * it only once the whole input has been accepted. XmlToCSV and TSVToXml reach Write only with a
 * finished text, and Write has ResolveOutputPath settle the place before it creates a folder or
 * file. Refusals are logged as errors, tolerated oddities as warnings.
 */
#include "game/services/LocalizationExporter.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/services/LocalizationXml.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace Talvik {

namespace Xml = LocalizationXml;
namespace fs = std::filesystem;

namespace {

using Texts = std::map<std::string, std::string>;

// Keys in the order they were first seen, with their texts by language code.
struct Sheet {
    // The two vectors fix the output order, which the unordered content cannot give. Every key in
    // keys has an entry in content, so the printing loops can use at().
    std::vector<std::string> languages;
    std::vector<std::string> keys;
    std::unordered_map<std::string, Texts> content;
};

void Error(const std::string& text) { engine::Log::Error(LocalizationExporter::LOG_PREFIX + text); }
void Warning(const std::string& text) { engine::Log::Warning(LocalizationExporter::LOG_PREFIX + text); }

// Empty pieces are kept so that a cell's index matches its column: "a\t\tb" gives "a", "" and "b".
// Even an empty text gives one piece. The pieces are views, so text must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool IsBlank(std::string_view text) { return TrimEnd(text).empty(); }

// Language codes become element names: letters, digits, '_', '-' and '.', not starting with a digit,
// '-' or '.'.
bool IsElementName(std::string_view name) {
    if (name.empty()) return false;
    const auto first = static_cast<unsigned char>(name.front());
    if (!std::isalpha(first) && first != '_') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) || c == '_' || c == '-' || c == '.';
    });
}

// Each input character is looked at once, so the '&' that begins an escape is not escaped again. A
// double quote would end only an attribute value, so element text keeps it.
std::string Escape(std::string_view text, bool attribute) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"':
            if (attribute) out += "&quot;";
            else out += c;
            break;
        default: out += c;
        }
    }
    return out;
}

// Control characters have no place in an XML table (a NUL ends it): a cell holding one is refused.
std::optional<std::size_t> FirstControl(std::string_view text) {
    // The position is returned so the caller can report the character's code. Bytes are compared
    // unsigned, or UTF-8 text would count as negative, and so as control characters, where char is
    // signed.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) < 0x20 && text[i] != '\t') return i;
    return std::nullopt;
}

// Texts go into the sheet without quoting, so a semicolon would open a new cell and a line break a
// new row.
bool BreaksRow(std::string_view text) { return text.find_first_of(";\n\r") != std::string_view::npos; }

// Drops a trailing separator, so "out/" and "out" compare as the same folder.
fs::path Normal(const fs::path& path) {
    fs::path out = path.lexically_normal();
    // A path ending in a separator has an empty last element, which would not match a file name
    // when ResolveOutputPath compares element by element. A bare root has no relative part and
    // stays whole.
    if (out.has_relative_path() && out.filename().empty()) out = out.parent_path();
    return out;
}

} // namespace

std::optional<std::string> LocalizationExporter::ConvertXmlToCsv(std::string_view xml) {
    pugi::xml_document document;
    const pugi::xml_parse_result result = Xml::Parse(document, xml);
    if (!result) {
        Error("the table is not well-formed XML (" + Xml::DescribeError(result, xml) + ")");
        return std::nullopt;
    }
    const pugi::xml_node section = Xml::FindSection(document);
    if (!section) Warning("the table has no section of texts");

    Sheet sheet;
    for (pugi::xml_node entry = section.first_child(); entry; entry = entry.next_sibling()) {
        if (entry.type() != pugi::node_element || Xml::LocalName(entry) != Xml::TEXT_KEY) continue;
        // An entry without the attribute reads as an empty key, so a second such entry is refused
        // as a duplicate.
        const std::string key = entry.attribute(Xml::KEY_ATTRIBUTE).value();
        if (sheet.content.contains(key)) {
            Error("TextKey duplicate! " + key);
            return std::nullopt;
        }
        if (BreaksRow(key)) {
            Error("TextKey " + key + " holds a semicolon or a line break, which the sheet cannot carry");
            return std::nullopt;
        }
        Texts& texts = sheet.content[key];
        sheet.keys.push_back(key);
        for (pugi::xml_node child = entry.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            const std::string language(Xml::LocalName(child));
            // A language gets its column the first time an entry uses it. If the first entry has
            // only EN and the second adds RU, the header is "KEY;EN;RU" and the first row ends in
            // an empty cell.
            if (std::find(sheet.languages.begin(), sheet.languages.end(), language) == sheet.languages.end())
                sheet.languages.push_back(language);
            if (texts.contains(language)) {
                // The game reads the first one; so does the sheet.
                Warning("TextKey " + key + " has more than one " + language + " text; the first is exported");
                continue;
            }
            std::string text = Xml::TextContent(child);
            if (BreaksRow(text)) {
                Error("the " + language + " text of " + key +
                      " holds a semicolon or a line break, which the sheet cannot carry");
                return std::nullopt;
            }
            texts.emplace(language, std::move(text));
        }
    }

    std::string out = "KEY";
    for (const std::string& language : sheet.languages) out += ";" + language;
    for (const std::string& key : sheet.keys) {
        const Texts& texts = sheet.content.at(key);
        out += "\n" + key;
        for (const std::string& language : sheet.languages) {
            // Only an absent text is warned about; an element that is present but empty leaves its
            // cell empty silently.
            const auto it = texts.find(language);
            if (it == texts.end()) Warning("TextKey " + key + " has no " + language + " text; its cell is empty");
            out += ";";
            if (it != texts.end()) out += it->second;
        }
    }
    return out;
}

std::optional<std::string> LocalizationExporter::ConvertTsvToXml(std::string_view tsv) {
    // Splitting at '\n' and then dropping trailing '\r' accepts both kinds of line end. A '\r'
    // inside a row that has a key counts as a control character and refuses the sheet.
    std::vector<std::string_view> lines = Split(tsv, '\n');
    for (std::string_view& line : lines)
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (lines.empty() || IsBlank(lines[0])) {
        Error("the sheet has no header line");
        return std::nullopt;
    }

    // Column index of each language; columns without a code (a trailing tab, say) are left out.
    Sheet sheet;
    // Runs parallel to sheet.languages: columns[l] is where the texts of languages[l] stand. For
    // the header "KEY\tEN\t\tRU" it holds 1 and 3, and needed becomes 4.
    std::vector<std::size_t> columns;
    const std::vector<std::string_view> header = Split(lines[0], '\t');
    for (std::size_t c = 1; c < header.size(); ++c) {
        const std::string code(TrimEnd(header[c]));
        if (code.empty()) continue;
        if (!IsElementName(code)) {
            Error("header column " + std::to_string(c + 1) + " '" + code + "' is not a usable language code");
            return std::nullopt;
        }
        if (std::find(sheet.languages.begin(), sheet.languages.end(), code) != sheet.languages.end()) {
            Warning("language " + code + " appears twice in the header; column " + std::to_string(c + 1) +
                    " is left out");
            continue;
        }
        sheet.languages.push_back(code);
        columns.push_back(c);
    }
    if (sheet.languages.empty()) Warning("the header names no language");
    const std::size_t needed = columns.empty() ? 1 : columns.back() + 1;

    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // A row of tabs alone is blank too and is skipped silently, while a row with texts but no
        // key brings the warning below.
        if (IsBlank(line)) continue;
        const std::vector<std::string_view> cells = Split(line, '\t');
        const std::string key(cells[0]);
        const std::string row = "line " + std::to_string(i + 1);
        if (IsBlank(key)) {
            Warning(row + " has no key and is left out");
            continue;
        }
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (const auto at = FirstControl(cells[c])) {
                Error(row + ", column " + std::to_string(c + 1) + " holds the control character " +
                      std::to_string(static_cast<int>(static_cast<unsigned char>(cells[c][*at]))) +
                      ", which an XML table cannot carry");
                return std::nullopt;
            }
        }
        Texts texts;
        // Each language gets an entry, empty when the row is short, so the at() calls that print
        // the table find one.
        for (std::size_t l = 0; l < sheet.languages.size(); ++l)
            texts[sheet.languages[l]] = columns[l] < cells.size() ? std::string(cells[columns[l]]) : std::string();
        if (cells.size() < needed) Warning(row + " (" + key + ") is short; its missing texts are left empty");
        // A repeated key keeps its first place in keys but takes the later texts, unlike the XML
        // direction, where a duplicate refuses the whole table.
        if (auto it = sheet.content.find(key); it != sheet.content.end()) {
            Warning(row + " repeats the key " + key + "; it replaces the earlier row");
            it->second = std::move(texts);
            continue;
        }
        sheet.keys.push_back(key);
        sheet.content.emplace(key, std::move(texts));
    }

    std::string out = XML_DECLARATION;
    out += "\n<Localization>\n\t<Section>";
    for (const std::string& key : sheet.keys) {
        out += engine::Format("\n\t\t<TextKey name = \"{0}\">", {Escape(key, true)});
        const Texts& texts = sheet.content.at(key);
        for (const std::string& language : sheet.languages)
            out += engine::Format("\n\t\t\t<{0}>{1}</{2}>", {language, Escape(texts.at(language), false), language});
        out += "\n\t\t</TextKey>";
    }
    out += "\n\t</Section>\n</Localization>";
    return out;
}

std::optional<fs::path> LocalizationExporter::ResolveOutputPath(const std::string& relative) const {
    if (outputFolder.empty()) {
        Error("no output folder is set; nothing is written");
        return std::nullopt;
    }
    const fs::path rel(relative);
    // Joining with a path that has a root can discard the base, so such a path is turned away
    // before the join.
    if (relative.empty() || rel.has_root_path()) {
        Error("output path '" + relative + "' must be a file name relative to the output folder");
        return std::nullopt;
    }
    std::error_code error;
    // The base is resolved in the same way as the target, or a link in the folder's own path would
    // make the two differ. weakly_canonical accepts parts that do not exist yet, so the folder
    // need not be there.
    const fs::path base = Normal(fs::weakly_canonical(fs::absolute(outputFolder, error), error));
    if (error) {
        Error("output folder '" + outputFolder.string() + "' cannot be resolved: " + error.message());
        return std::nullopt;
    }
    // Links are followed, so one inside the folder cannot lead the file outside it.
    const fs::path target = Normal(fs::weakly_canonical(base / rel, error));
    if (error) {
        Error("output path '" + relative + "' cannot be resolved: " + error.message());
        return std::nullopt;
    }
    // Compared by element, not as strings: with base /work/out, "../outside/a.xml" gives
    // /work/outside/a.xml, which shares the leading letters but differs at "out". If target ends
    // together with base, the path named the folder itself, as "." does.
    const auto [b, t] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    if (b != base.end() || t == target.end()) {
        Error("output path '" + relative + "' leads outside the output folder; refused");
        return std::nullopt;
    }
    return target;
}

bool LocalizationExporter::Write(const std::string& relative, const std::string& text) const {
    const std::optional<fs::path> target = ResolveOutputPath(relative);
    if (!target) return false;
    std::error_code error;
    fs::create_directories(target->parent_path(), error);
    // The temporary file is made new under a name nobody can guess (never opening what a link planted
    // there points at), written and synced, then renamed over the target in one step.
    std::string pattern = target->string() + ".part-XXXXXX";
    // mkostemp writes the chosen name into pattern, so the name is read back only afterwards.
    // Being in the target's folder keeps the later rename within one file system.
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        Error("cannot create a temporary file beside " + target->string() + ": " + std::strerror(errno));
        return false;
    }
    const fs::path temporary = pattern;
    bool written = true;
    // write may take only part of the text, so done counts the accepted bytes and the next call
    // goes on from there. An interrupted call is repeated; another error or a zero count ends the
    // loop as a failure.
    for (std::size_t done = 0; written && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) done += static_cast<std::size_t>(n);
    }
    // mkostemp gives access to the owner alone, so the mode is widened for other readers. Syncing
    // before the rename keeps the target's name from standing for data not yet on disk. Both are
    // skipped after a failed write.
    written = written && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    // close stands first in the condition so that it runs even after an earlier failure; its own
    // error counts as a failed write too.
    written = ::close(fd) == 0 && written;
    if (!written) {
        fs::remove(temporary, error);
        Error("cannot write " + target->string());
        return false;
    }
    fs::rename(temporary, *target, error);
    if (error) {
        fs::remove(temporary, error);
        Error("cannot replace " + target->string() + ": " + error.message());
        return false;
    }
    engine::Log::Info(std::string(LOG_PREFIX) + "wrote " + target->string());
    return true;
}

bool LocalizationExporter::XmlToCSV() const {
    const std::optional<std::string> csv = ConvertXmlToCsv(xmlFile);
    // The && keeps Write from running when the conversion gave nothing, so an existing sheet stays
    // as it was.
    return csv && Write(csvFilePath, *csv);
}

bool LocalizationExporter::TSVToXml() const {
    const std::optional<std::string> xml = ConvertTsvToXml(tsvFile);
    return xml && Write(xmlPath, *xml);
}

} // namespace Talvik
