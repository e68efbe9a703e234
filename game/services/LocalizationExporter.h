#pragma once
// Authoring tool for translators: turns the texts table into a semicolon-separated sheet
// ("KEY;EN;RU" then one row per key) and a tab-separated sheet back into the table.
//
// Output paths are data from whoever runs the tool: they are taken relative to outputFolder, and one
// that leads outside it is refused. Nothing is ever run; a file is replaced only once the whole
// conversion has succeeded.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Talvik {

class LocalizationExporter {
public:
    static constexpr const char* LOG_PREFIX = "LocalizationExporter: ";
    static constexpr const char* XML_DECLARATION = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

    // The table to export and the sheet to import, as text.
    std::string xmlFile;
    std::string tsvFile;
    // Where the converted text goes, relative to outputFolder.
    std::string xmlPath;
    std::string csvFilePath;
    std::filesystem::path outputFolder;

    // Each returns false, with an error logged and no file touched, when the conversion or the write fails.
    bool XmlToCSV() const;
    bool TSVToXml() const;

    // The conversions alone. A duplicate key, a text holding a semicolon or a line break (they would
    // break the sheet's rows) or a table that is not well-formed gives nothing.
    static std::optional<std::string> ConvertXmlToCsv(std::string_view xml);
    // Texts and keys are escaped, so a text may hold '<' or '&'. A language code that is not a valid
    // element name gives nothing; empty lines are skipped, short rows leave the missing texts empty.
    static std::optional<std::string> ConvertTsvToXml(std::string_view tsv);

    // outputFolder / relative, when that stays inside outputFolder; nullopt (logged) otherwise.
    std::optional<std::filesystem::path> ResolveOutputPath(const std::string& relative) const;

private:
    bool Write(const std::string& relative, const std::string& text) const;
};

} // namespace Talvik
