#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <initializer_list>
#include <string>

// Checks on the ad web service's JSON answers, which come from outside and are
// trusted in nothing: an app is described by an object that has no member
// "ErrorCode" and whose named members are all texts. A member of another type
// (a number, an object) counts as missing.
class AdAnswer {
public:
    // The deepest nesting of arrays and objects an answer may have. The
    // service's answers nest two deep; far deeper ones would run the parser
    // and the writer, both recursive, out of stack.
    static constexpr int kDeepestNesting = 32;

    // Parses text into document; false, with the document null, when the
    // text is not JSON or nests deeper than kDeepestNesting.
    static bool parse(rapidjson::Document& document, const std::string& text);

    // True for an object without "ErrorCode" holding every member as a text.
    static bool isUsableObject(const rapidjson::Value& value, std::initializer_list<const char*> textMembers);
    // The text member, or "" when it is missing or not a text.
    static std::string text(const rapidjson::Value& object, const char* name);
    // The decimal number of stars in a "star" text, limited to 0 to maxStars:
    // leading blanks and a sign are read, anything after the digits is
    // ignored, no digits or a negative number read as 0, and any larger number
    // (however many digits) as maxStars.
    static int starCount(const std::string& star, int maxStars);
    // The text cut to at most maxCharacters characters (UTF-8 sequences, never
    // split), the last of them an ellipsis when anything was cut; a text from
    // outside is cut to what its row can show before it reaches a label.
    static std::string shortened(const std::string& text, std::size_t maxCharacters);
    // An element of an answer written back as JSON text (a gallery row's own
    // answer). A number too large for a double, which the parser reads as
    // infinity and no JSON text can hold, is written as null: the element's
    // other members still make their row.
    static std::string elementText(const rapidjson::Value& element);
};
