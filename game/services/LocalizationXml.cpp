/*
 * Wraps pugixml for reading the texts table: parsing, placing a parse error, finding the section
 * and gathering an element's text. A section that is not found comes back as a null node, which
 * has no children, so callers can walk it without a check.
 */
#include "game/services/LocalizationXml.h"

#include <algorithm>
#include <cstring>

namespace Talvik::LocalizationXml {

pugi::xml_parse_result Parse(pugi::xml_document& document, std::string_view text) {
    // Declared encodings are ignored: the text is UTF-8 by the time it gets here.
    return document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
}

std::string DescribeError(const pugi::xml_parse_result& result, std::string_view text) {
    const auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0));
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lastBreak = before.rfind('\n');
    const std::size_t column = lastBreak == std::string_view::npos ? before.size() + 1 : before.size() - lastBreak;
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + result.description();
}

pugi::xml_node FindSection(const pugi::xml_document& document) {
    const pugi::xml_node root = document.document_element();
    if (!root) return {};
    // The section is the root's first child element, whatever its name; comments and text before
    // it are passed over.
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) return child;
    return {};
}

// Drops a namespace prefix, so "x:EN" matches "EN". The view points into the document's own
// storage and must not outlive it.
std::string_view LocalName(const pugi::xml_node& node) {
    const std::string_view name = node.name();
    const std::size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string TextContent(const pugi::xml_node& node) {
    // Walked without recursion: a table nested a few hundred thousand levels deep must not overflow
    // the stack.
    std::string out;
    pugi::xml_node current = node.first_child();
    while (current) {
        const pugi::xml_node_type type = current.type();
        if (type == pugi::node_pcdata || type == pugi::node_cdata) out += current.value();
        // Goes down while there are children; otherwise the walk climbs until a next sibling
        // exists or it is back at node, which ends it.
        if (type == pugi::node_element && current.first_child()) {
            current = current.first_child();
            continue;
        }
        while (current != node && !current.next_sibling()) current = current.parent();
        if (current == node) break;
        current = current.next_sibling();
    }
    return out;
}

} // namespace Talvik::LocalizationXml
