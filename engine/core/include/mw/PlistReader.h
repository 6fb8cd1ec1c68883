#pragma once

#include "mw/Value.h"

#include <optional>
#include <string_view>

namespace mw {

// Reads Apple XML property lists (dict, array, key, string, integer, real, true,
// false; date and data read as texts) into Value trees. Lists and dictionaries
// nested more than 256 deep make the document unreadable; an integer beyond
// the range of int reads as the nearest int.
class PlistReader {
public:
    // The top-level element of the document, or nothing when the text is not a
    // well-formed property list.
    static std::optional<Value> parse(std::string_view xml);
    // The top-level dictionary, or nothing when the top level is not a dictionary.
    static std::optional<ValueMap> parseDictionary(std::string_view xml);
};

} // namespace mw
