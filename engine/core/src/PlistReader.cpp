#include "mw/PlistReader.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>

namespace mw {

namespace {

std::optional<Value> readElement(const pugi::xml_node& node);

std::optional<Value> readDictionary(const pugi::xml_node& node)
{
    ValueMap map;
    std::string key;
    bool haveKey = false;
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), "key") == 0) {
            key = child.text().get();
            haveKey = true;
            continue;
        }
        if (!haveKey) return std::nullopt;
        std::optional<Value> value = readElement(child);
        if (!value) return std::nullopt;
        map[key] = std::move(*value);
        haveKey = false;
    }
    return Value(std::move(map));
}

std::optional<Value> readArray(const pugi::xml_node& node)
{
    ValueVector list;
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        std::optional<Value> value = readElement(child);
        if (!value) return std::nullopt;
        list.push_back(std::move(*value));
    }
    return Value(std::move(list));
}

std::optional<Value> readElement(const pugi::xml_node& node)
{
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) return readDictionary(node);
    if (std::strcmp(name, "array") == 0) return readArray(node);
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 || std::strcmp(name, "data") == 0)
        return Value(std::string(node.text().get()));
    if (std::strcmp(name, "integer") == 0)
        return Value(static_cast<int>(std::strtol(node.text().get(), nullptr, 10)));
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
    pugi::xml_node root = plist ? plist.first_child() : document.first_child();
    while (root && root.type() != pugi::node_element) root = root.next_sibling();
    if (!root) return std::nullopt;
    return readElement(root);
}

std::optional<ValueMap> PlistReader::parseDictionary(std::string_view xml)
{
    std::optional<Value> value = parse(xml);
    if (!value || value->getType() != Value::Type::Map) return std::nullopt;
    return value->asValueMap();
}

} // namespace mw
