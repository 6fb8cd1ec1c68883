/*
 * Screens and reads JSON that comes from the ad service, and writes parts of it back out as text.
 * A plain bracket count runs over the raw text before rapidjson sees it, because the depth has to
 * be known before anything recursive starts. The readers then test the type of each value before
 * touching it, as rapidjson asserts on access to the wrong type. No state is kept between calls.
 */
#include "promo/AdAnswer.h"

#include "mw/Log.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

// Whether no array or object of the JSON text opens more than limit deep;
// brackets inside strings do not count.
bool nestsWithin(const std::string& text, int limit)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        // The character after a backslash is skipped whatever it is, so in "a\"[" the escaped
        // quote does not end the string and the bracket is not counted.
        if (escaped) {
            escaped = false;
        } else if (inString) {
            escaped = c == '\\';
            inString = c != '"';
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return false;
            }
        } else if (c == ']' || c == '}') {
            // A stray closer can take the depth below zero; such text is not JSON, and the parser
            // stops at that closer.
            --depth;
        }
    }
    return true;
}

// Whether the byte continues a UTF-8 sequence rather than starting a character.
bool continuesACharacter(char byte)
{
    // Continuation bytes have the top bits 10: in the pair C3 A9, A9 & C0 gives 80 and matches,
    // while C3 & C0 gives C0 and starts a character.
    return (static_cast<unsigned char>(byte) & 0xc0) == 0x80;
}

// The byte offset where the character after the first count characters
// starts, or text.size() when the text has no more.
std::size_t offsetAfter(const std::string& text, std::size_t count)
{
    std::size_t at = 0;
    for (std::size_t characters = 0; at < text.size() && characters < count; ++characters) {
        // The first byte is taken without a test, so the loop moves on even when the text starts
        // with a stray continuation byte.
        ++at;
        while (at < text.size() && continuesACharacter(text[at])) {
            ++at;
        }
    }
    return at;
}

} // namespace

bool AdAnswer::parse(rapidjson::Document& document, const std::string& text)
{
    if (!nestsWithin(text, kDeepestNesting)) {
        mw::log("ad service answer refused: nested deeper than %d", kDeepestNesting);
        document.SetNull();
        return false;
    }
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError()) {
        document.SetNull();
        return false;
    }
    return true;
}

bool AdAnswer::isUsableObject(const rapidjson::Value& value, std::initializer_list<const char*> textMembers)
{
    // The type test has to come first, since HasMember may only be asked of an object.
    if (!value.IsObject() || value.HasMember("ErrorCode")) {
        return false;
    }
    for (const char* name : textMembers) {
        const auto member = value.FindMember(name);
        if (member == value.MemberEnd() || !member->value.IsString()) {
            return false;
        }
    }
    return true;
}

std::string AdAnswer::text(const rapidjson::Value& object, const char* name)
{
    if (!object.IsObject()) {
        return {};
    }
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsString()) {
        return {};
    }
    // The length is passed along so that a text holding an escaped zero character is not cut
    // there.
    return {member->value.GetString(), member->value.GetStringLength()};
}

int AdAnswer::starCount(const std::string& star, int maxStars)
{
    std::size_t i = 0;
    // The cast matters: isspace and isdigit are undefined for negative values, which bytes above
    // 0x7f are where char is signed.
    while (i < star.size() && std::isspace(static_cast<unsigned char>(star[i])) != 0) {
        ++i;
    }
    bool negative = false;
    if (i < star.size() && (star[i] == '+' || star[i] == '-')) {
        negative = star[i] == '-';
        ++i;
    }
    int count = 0;
    for (; i < star.size() && std::isdigit(static_cast<unsigned char>(star[i])) != 0; ++i) {
        // Once past the limit more digits change nothing, so nothing overflows.
        count = std::min(count * 10 + (star[i] - '0'), maxStars + 1);
    }
    if (negative) {
        return 0;
    }
    // With maxStars 5, "123" runs 1, then min(12, 6) = 6, then min(63, 6) = 6, and comes back as
    // 5; " +3.9" stops at the point and gives 3.
    return std::min(count, maxStars);
}

std::string AdAnswer::shortened(const std::string& text, std::size_t maxCharacters)
{
    // Without this test maxCharacters - 1 below would wrap round to the largest size.
    if (maxCharacters == 0) {
        return {};
    }
    if (offsetAfter(text, maxCharacters) == text.size()) {
        return text;
    }
    // With a limit of 5, "abcde" was returned whole above, while "abcdef" keeps "abcd" and gains
    // the ellipsis as its fifth character.
    return text.substr(0, offsetAfter(text, maxCharacters - 1)) + "\u2026";
}

namespace {

// By index: clang warns of rapidjson 1.1's member iterators compared under C++20.
void nullNonFiniteNumbers(rapidjson::Value& value)
{
    if (value.IsDouble() && !std::isfinite(value.GetDouble())) {
        value.SetNull();
    } else if (value.IsArray()) {
        for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
            nullNonFiniteNumbers(value[i]);
        }
    } else if (value.IsObject()) {
        for (rapidjson::SizeType i = 0; i < value.MemberCount(); ++i) {
            nullNonFiniteNumbers((value.MemberBegin() + i)->value);
        }
    }
}

} // namespace

std::string AdAnswer::elementText(const rapidjson::Value& element)
{
    // The element is const and belongs to the caller's document, so the nulls go into a copy.
    rapidjson::Document copy;
    copy.CopyFrom(element, copy.GetAllocator());
    nullNonFiniteNumbers(copy);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    // The writer stops at a non-finite number and would leave the text half written, so the
    // nulling has to come first.
    copy.Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}
