#pragma once
// Reading the texts table, shared by the game's lookups and the translators' export. Only for the
// game library's own sources: pugixml is a private dependency of it.
#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace Talvik::LocalizationXml {

inline constexpr const char* TEXT_KEY = "TextKey";
inline constexpr const char* KEY_ATTRIBUTE = "name";

// Parses already decoded UTF-8 text (a leading byte-order mark is dropped). Whitespace-only character
// data is not kept, so an element holding only spaces reads as empty.
pugi::xml_parse_result Parse(pugi::xml_document& document, std::string_view text);

// "line 3, column 7: Start-end tags mismatch" for a failed parse of text.
std::string DescribeError(const pugi::xml_parse_result& result, std::string_view text);

// The section holding the entries: the first child element of the root element. Comments, processing
// instructions and the declaration are skipped, so they may stand anywhere. Null when there is none.
pugi::xml_node FindSection(const pugi::xml_document& document);

// The name without a namespace prefix: "loc:EN" gives "EN".
std::string_view LocalName(const pugi::xml_node& node);

// Every piece of character data below the node, in document order: markup inside a text is flattened.
std::string TextContent(const pugi::xml_node& node);

} // namespace Talvik::LocalizationXml
