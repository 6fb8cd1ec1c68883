/*
 * Builds an XML property list as a pugixml tree. The constructor lays down the declaration,
 * DOCTYPE and root dict, the PlistDict methods append entries through value(), and save() writes
 * the tree out with tab indents.
 */
#include "tools/assetgen/PlistDocument.h"

#include <cstdio>
#include <string>

namespace assetgen {

// Appends the key element and then the value element right after it, because a plist dict pairs
// them by position alone.
pugi::xml_node PlistDict::value(std::string_view key, const char* type)
{
    _node.append_child("key").text().set(std::string(key).c_str());
    return _node.append_child(type);
}

PlistDict PlistDict::dict(std::string_view key)
{
    return PlistDict(value(key, "dict"));
}

void PlistDict::string(std::string_view key, std::string_view text)
{
    value(key, "string").text().set(std::string(text).c_str());
}

void PlistDict::integer(std::string_view key, long long number)
{
    value(key, "integer").text().set(std::to_string(number).c_str());
}

void PlistDict::real(std::string_view key, double number)
{
    char text[32];
    // %g keeps six significant digits, so 0.12345678 is written as 0.123457.
    std::snprintf(text, sizeof text, "%g", number);
    value(key, "real").text().set(text);
}

void PlistDict::boolean(std::string_view key, bool flag)
{
    // A plist boolean has no text: the element's own name is the value.
    value(key, flag ? "true" : "false");
}

PlistDocument::PlistDocument()
{
    pugi::xml_node declaration = _document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    _document.append_child(pugi::node_doctype)
        .set_value("plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    pugi::xml_node plist = _document.append_child("plist");
    plist.append_attribute("version") = "1.0";
    _rootDict = plist.append_child("dict");
}

bool PlistDocument::save(const std::filesystem::path& path) const
{
    return _document.save_file(path.string().c_str(), "\t", pugi::format_default, pugi::encoding_utf8);
}

} // namespace assetgen
