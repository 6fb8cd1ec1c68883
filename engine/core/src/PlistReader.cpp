/*
 * Turns an XML property list into a tree of values. parse finds the root element and gives it to
 * readElement, which chooses by element name and comes back through readDictionary and readArray
 * for nested content. A failure at any depth is passed up as nullopt, so a caller gets the whole
 * tree or nothing.
 */
#include "mw/PlistReader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace mw {

namespace {

// Deeper nesting than any property list of the game holds is refused: it
// would only run the reader (and the Value destructor) out of stack.
constexpr int kDeepestNesting = 256;

std::optional<Value> readElement(const pugi::xml_node& node, int depth);

std::optional<Value> readDictionary(const pugi::xml_node& node, int depth)
{
    ValueMap map;
    std::string key;
    bool haveKey = false;
    for (pugi::xml_node child : node.children()) {
        // Text and comments between elements are not entries.
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), "key") == 0) {
            // Keys and values are siblings in turn, so the key is remembered for the next element.
            // Of two keys in a row the later counts, and a last key without a value is dropped.
            key = child.text().get();
            haveKey = true;
            continue;
        }
        if (!haveKey) return std::nullopt;
        std::optional<Value> value = readElement(child, depth + 1);
        if (!value) return std::nullopt;
        // A repeated key overwrites the earlier value.
        map[key] = std::move(*value);
        haveKey = false;
    }
    return Value(std::move(map));
}

std::optional<Value> readArray(const pugi::xml_node& node, int depth)
{
    ValueVector list;
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        std::optional<Value> value = readElement(child, depth + 1);
        if (!value) return std::nullopt;
        list.push_back(std::move(*value));
    }
    return Value(std::move(list));
}

// An integer beyond the range of int reads as the nearest int.
int readInteger(const char* text)
{
    // strtoll itself stops at the limits of long long, so 3000000000 gives 2147483647 with a
    // 32-bit int, and text without a number gives 0.
    return static_cast<int>(std::clamp<long long>(std::strtoll(text, nullptr, 10), INT_MIN, INT_MAX));
}

std::optional<Value> readElement(const pugi::xml_node& node, int depth)
{
    // The root has depth 0 and each level adds one, so depth 256 is still read and 257 fails the
    // parse.
    if (depth > kDeepestNesting) return std::nullopt;
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) return readDictionary(node, depth);
    if (std::strcmp(name, "array") == 0) return readArray(node, depth);
    // Dates and data stay as the text found; nothing is decoded.
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 || std::strcmp(name, "data") == 0)
        return Value(std::string(node.text().get()));
    if (std::strcmp(name, "integer") == 0) return Value(readInteger(node.text().get()));
    if (std::strcmp(name, "real") == 0) return Value(std::strtod(node.text().get(), nullptr));
    if (std::strcmp(name, "true") == 0) return Value(true);
    if (std::strcmp(name, "false") == 0) return Value(false);
    return std::nullopt;
}

} // namespace

std::optional<Value> PlistReader::parse(std::string_view xml)
{
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size())) return std::nullopt;
    pugi::xml_node plist = document.child("plist");
    // Without a plist element, the document's own first element is the root, so a bare dict is
    // read too.
    pugi::xml_node root = plist ? plist.first_child() : document.first_child();
    while (root && root.type() != pugi::node_element) root = root.next_sibling();
    if (!root) return std::nullopt;
    return readElement(root, 0);
}

std::optional<ValueMap> PlistReader::parseDictionary(std::string_view xml)
{
    std::optional<Value> value = parse(xml);
    // A valid list whose root is an array or a plain value is refused here.
    if (!value || value->getType() != Value::Type::Map) return std::nullopt;
    return value->asValueMap();
}

} // namespace mw
