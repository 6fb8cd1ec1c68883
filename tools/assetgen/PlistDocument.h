#pragma once

// An XML property list (Apple's plist format) being built: a root dictionary
// whose entries are strings, integers, reals, booleans and nested
// dictionaries, written with the standard declaration and DOCTYPE. Entries keep
// the order in which they are added.

#include <pugixml.hpp>

#include <filesystem>
#include <string_view>

namespace assetgen {

class PlistDict {
public:
    explicit PlistDict(pugi::xml_node node) : _node(node) {}

    PlistDict dict(std::string_view key);
    void string(std::string_view key, std::string_view value);
    void integer(std::string_view key, long long value);
    void real(std::string_view key, double value);
    void boolean(std::string_view key, bool value);

private:
    pugi::xml_node value(std::string_view key, const char* type);

    pugi::xml_node _node;
};

class PlistDocument {
public:
    PlistDocument();
    PlistDict root() { return PlistDict(_rootDict); }
    bool save(const std::filesystem::path& path) const;

private:
    pugi::xml_document _document;
    pugi::xml_node _rootDict;
};

} // namespace assetgen
